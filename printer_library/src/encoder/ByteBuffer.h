// SPDX-License-Identifier: Apache-2.0
// A growable byte buffer that is written through a raw pointer: callers ask
// for room once per row and write without further checks. Clearing keeps the
// memory, so a buffer used for job after job stops paying for fresh pages.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace zarvo {

class ByteBuffer {
  public:
    // A pointer to room for at least `extra` more bytes after the end.
    uint8_t *room(std::size_t extra)
    {
        if (capacity_ - size_ < extra)
            grow(size_ + extra);
        return bytes_.get() + size_;
    }
    // Marks everything up to `end` (a pointer into the room) as written.
    void commit(const uint8_t *end) { size_ = static_cast<std::size_t>(end - bytes_.get()); }

    void append(const uint8_t *data, std::size_t length)
    {
        uint8_t *at = room(length);
        if (length > 0)
            std::memcpy(at, data, length);
        commit(at + length);
    }

    void clear() { size_ = 0; }
    // Gives the memory back when it has grown beyond `limit` bytes.
    void shrinkTo(std::size_t limit)
    {
        if (capacity_ > limit) {
            bytes_.reset();
            size_ = capacity_ = 0;
        }
    }

    const uint8_t *data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    std::vector<uint8_t> toVector() const { return {bytes_.get(), bytes_.get() + size_}; }

  private:
    void grow(std::size_t needed)
    {
        const std::size_t capacity = std::max(needed, capacity_ * 2);
        auto bytes = std::make_unique_for_overwrite<uint8_t[]>(capacity);
        if (size_ > 0)
            std::memcpy(bytes.get(), bytes_.get(), size_);
        bytes_ = std::move(bytes);
        capacity_ = capacity;
    }

    std::unique_ptr<uint8_t[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace zarvo
