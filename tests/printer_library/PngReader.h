// SPDX-License-Identifier: Apache-2.0
// Reads a PNG back as 8-bit grey values, for checking zarvo-decode's pictures.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

struct GreyPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> grey; // row after row
};

inline bool readGreyPng(const std::string &path, GreyPicture &picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return false;
    image.format = PNG_FORMAT_GRAY;
    picture.width = image.width;
    picture.height = image.height;
    picture.grey.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.grey.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    return true;
}
