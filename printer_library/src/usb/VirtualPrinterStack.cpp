// SPDX-License-Identifier: Apache-2.0
#include "usb/VirtualPrinterStack.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "log/Log.h"

namespace zarvo {
namespace {

constexpr int virtualErrorCode = -1;

// A wait in milliseconds from `variable`; none when it is unset, empty or
// not a whole number. Read at every use, so a test can stall one call.
std::optional<std::chrono::milliseconds> stallFromEnvironment(const char *variable)
{
    const char *text = std::getenv(variable);
    if (text == nullptr || *text == '\0')
        return std::nullopt;
    unsigned milliseconds = 0;
    const std::string_view value(text);
    const auto [end, error] =
        std::from_chars(value.data(), value.data() + value.size(), milliseconds);
    if (error != std::errc() || end != value.data() + value.size())
        return std::nullopt;
    return std::chrono::milliseconds(milliseconds);
}

// ZARVO_VIRTUAL_PRINTER_STALL_MS makes the virtual printer behave like one
// out of paper or with its cover open: a write waits that long (at most the
// write timeout) and then times out without storing a job.
std::optional<std::chrono::milliseconds> writeStall()
{
    return stallFromEnvironment("ZARVO_VIRTUAL_PRINTER_STALL_MS");
}

// ZARVO_VIRTUAL_PRINTER_LISTING_STALL_MS makes every look at the attached
// devices (the listing, and the choice of a printer, which looks again) wait
// that long before it answers, as a bus with a device that is slow to answer.
std::optional<std::chrono::milliseconds> listingStall()
{
    return stallFromEnvironment("ZARVO_VIRTUAL_PRINTER_LISTING_STALL_MS");
}

uint16_t idFromEnvironment(const char *variable, uint16_t fallback)
{
    const char *text = std::getenv(variable);
    if (text == nullptr || *text == '\0')
        return fallback;
    const std::string_view value(text);
    unsigned parsed = 0;
    const auto [end, error] =
        std::from_chars(value.data(), value.data() + value.size(), parsed, 16);
    if (value.size() == 4 && error == std::errc() && end == value.data() + value.size() &&
        parsed != 0)
        return static_cast<uint16_t>(parsed);
    logProblem("%s must be four hexadecimal digits other than 0000, not \"%s\"; using %04X",
               variable, text, fallback);
    return fallback;
}

// The highest number of the job-NNNN.bin files already in the directory.
uint64_t lastJobNumber(const std::filesystem::path &directory)
{
    uint64_t last = 0;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 9 || name.rfind("job-", 0) != 0 || !name.ends_with(".bin"))
            continue;
        const std::string_view digits(name.data() + 4, name.size() - 8);
        uint64_t number = 0;
        const auto [end, parseError] =
            std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (parseError == std::errc() && end == digits.data() + digits.size() && number > last)
            last = number;
    }
    return last;
}

// The last job number used in each directory, so that a job does not read
// the whole directory again. The directory is read at its first job, and
// again when another program took the next name meanwhile.
class JobNumbers {
  public:
    uint64_t last(const std::filesystem::path &directory)
    {
        const std::lock_guard lock(mutex_);
        const auto known = last_.find(directory);
        return known != last_.end()
                   ? known->second
                   : last_.emplace(directory, lastJobNumber(directory)).first->second;
    }
    void used(const std::filesystem::path &directory, uint64_t number)
    {
        const std::lock_guard lock(mutex_);
        last_[directory] = number;
    }

  private:
    std::mutex mutex_;
    std::map<std::filesystem::path, uint64_t> last_;
};

JobNumbers &jobNumbers()
{
    static JobNumbers numbers;
    return numbers;
}

struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool writeAll(int fd, const uint8_t *data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

std::optional<std::filesystem::path> reportStoreFailure(const std::filesystem::path &directory,
                                                        int error)
{
    logProblem("Virtual printer: cannot store a job in %s: %s", directory.c_str(),
               std::strerror(error));
    return std::nullopt;
}

class VirtualPrinterDevice : public UsbDevice {
  public:
    explicit VirtualPrinterDevice(const VirtualPrinterConfig &config) : config_(config) {}

    UsbResult name(std::string &out) override
    {
        out = "Virtual Printer";
        return UsbResult::ok();
    }
    UsbResult vendorId(uint16_t &out) override
    {
        out = config_.vendorId;
        return UsbResult::ok();
    }
    UsbResult productId(uint16_t &out) override
    {
        out = config_.productId;
        return UsbResult::ok();
    }
    UsbResult locationId(uint32_t &out) override
    {
        out = 0x01000000;
        return UsbResult::ok();
    }
    UsbResult configurationCount(uint8_t &out) override
    {
        out = 1;
        return UsbResult::ok();
    }
    UsbResult interfaces(std::vector<UsbInterface> &out) override
    {
        UsbInterface printer;
        printer.interfaceClass = printerInterfaceClass;
        printer.interfaceSubclass = 1;
        printer.protocol = bidirectionalProtocol;
        printer.endpoints = {{0x81, pipe::in, pipe::bulk, 512}, {0x02, pipe::out, pipe::bulk, 512}};
        out = {printer};
        return UsbResult::ok();
    }
    UsbResult open() override { return UsbResult::ok(); }
    void close() override {}
    UsbResult claim(const UsbInterface &) override { return UsbResult::ok(); }
    void release(const UsbInterface &) override {}
    // Every write is one job, stored whole.
    UsbResult bulkWrite(const UsbInterface &, const UsbEndpoint &, const uint8_t *data,
                        std::size_t length, std::size_t &transferred,
                        std::chrono::milliseconds timeout) override
    {
        transferred = 0;
        if (const std::optional<std::chrono::milliseconds> stall = writeStall()) {
            std::this_thread::sleep_for(std::min(*stall, timeout));
            return UsbResult::failed(UsbError::timeout, virtualErrorCode);
        }
        if (!storeJob(config_.directory, data, length))
            return UsbResult::failed(UsbError::other, virtualErrorCode);
        transferred = length;
        return UsbResult::ok();
    }
    UsbResult clearHalt(const UsbInterface &, const UsbEndpoint &) override
    {
        return UsbResult::ok();
    }

  private:
    VirtualPrinterConfig config_;
};

} // namespace

std::optional<VirtualPrinterConfig> VirtualPrinterConfig::fromEnvironment()
{
    const char *directory = std::getenv("ZARVO_VIRTUAL_PRINTER");
    if (directory == nullptr || *directory == '\0')
        return std::nullopt;
    VirtualPrinterConfig config;
    config.directory = directory;
    config.vendorId = idFromEnvironment("ZARVO_VIRTUAL_PRINTER_VID", defaultVendorId);
    config.productId = idFromEnvironment("ZARVO_VIRTUAL_PRINTER_PID", defaultProductId);
    return config;
}

VirtualPrinterStack::VirtualPrinterStack(VirtualPrinterConfig config) : config_(std::move(config))
{
}

UsbResult VirtualPrinterStack::devices(UsbDeviceList &out)
{
    if (const std::optional<std::chrono::milliseconds> stall = listingStall())
        std::this_thread::sleep_for(*stall);
    out.clear();
    out.push_back(std::make_unique<VirtualPrinterDevice>(config_));
    return UsbResult::ok();
}

std::optional<std::filesystem::path> storeJob(const std::filesystem::path &directory,
                                              const uint8_t *data, std::size_t length)
{
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error)
        return reportStoreFailure(directory, error.value());

    // Write a hidden temporary file first and give it its job name only when
    // complete, so that nobody reads a half-written job.
    std::string temporary = (directory / ".job-XXXXXX").string();
    FileDescriptor file{::mkstemp(temporary.data())};
    if (file.fd < 0)
        return reportStoreFailure(directory, errno);
    const bool written = writeAll(file.fd, data, length);
    const int writeError = errno;
    if (!written) {
        ::unlink(temporary.c_str());
        return reportStoreFailure(directory, writeError);
    }

    uint64_t number = jobNumbers().last(directory);
    bool lookedAgain = false;
    while (number < UINT64_MAX) {
        ++number;
        char name[40];
        std::snprintf(name, sizeof name, "job-%04" PRIu64 ".bin", number);
        const std::filesystem::path job = directory / name;
        // link() never replaces an existing file, even one made meanwhile.
        if (::link(temporary.c_str(), job.c_str()) == 0) {
            ::unlink(temporary.c_str());
            jobNumbers().used(directory, number);
            return job;
        }
        if (errno != EEXIST) {
            const int linkError = errno;
            ::unlink(temporary.c_str());
            return reportStoreFailure(directory, linkError);
        }
        if (!lookedAgain) {
            number = std::max(number, lastJobNumber(directory));
            lookedAgain = true;
        }
    }
    ::unlink(temporary.c_str());
    return reportStoreFailure(directory, EOVERFLOW);
}

} // namespace zarvo
