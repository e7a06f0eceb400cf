// SPDX-License-Identifier: Apache-2.0
// The print command encoder: turns an RGB raster and the print settings into
// the printer's command stream and hands it to the USB transport. It keeps no
// state; the head width comes from the shared `maxWidth`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zarvo/export.h"

class ZARVO_API PrinterCMD {
  public:
    // Reduces the raster to dots (grey below `contrast` prints) and writes
    // the stream with the settings header.
    void sendByteListWithSettings(const int32_t *rgb, int32_t height, int32_t width,
                                  int32_t speedLevel, int32_t density, int32_t contrast);
    // Builds the stream with the settings header from dot values and writes it.
    void sendToCMDWithSettings(std::vector<int32_t> dots, int32_t height, int32_t width,
                               int32_t speedLevel, int32_t density);
    // Reduces the raster with threshold 128 and writes the fixed-header stream.
    void sendByteList(const int32_t *rgb, int32_t height, int32_t width);
    // Builds the stream with the fixed header (speed 900, density byte 0x60).
    std::vector<uint8_t> sendToCMD(std::vector<int32_t> dots, int32_t height, int32_t width);
    // Appends the run-length code of `length` dots of `colour` to `out`.
    void Fib(int32_t length, uint8_t colour, std::vector<uint8_t> &out);
    // Reads a 24-bit BMP file and returns its fixed-header stream (empty when
    // the file is not a valid picture).
    std::vector<uint8_t> sentFileLocation(const std::string &path);
    // Prints the test picture (ZARVO_TEST_BMP, else the installed one).
    void testPrinter();
    // Opens the listed device at `position`, then sets the head width.
    void setPrinter(int32_t position, int32_t headWidth);
    // Opens the listed device at `position`; the head width stays.
    void setPrinterDevice(int32_t position, int32_t ignored);
    // Resets the head width and releases the printer.
    void clearData();
    void ClassPublicTest();

  private:
    void PrivateClassTest();
};

// The product ids of the attached devices as "0483, 5740" (lists them first).
ZARVO_API std::string PrinterListString();
