#include "printer_bridge/JpegPageSampler.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <functional>
#include <numeric>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "JCS_EXT_BGRX is QRgb's byte order only here");

namespace print_raster {
namespace {

// libjpeg reports fatal errors by calling error_exit, which must not return;
// it jumps back into runGuarded over libjpeg's frames and the decoding steps.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpOut(j_common_ptr info)
{
    auto *errors = reinterpret_cast<JpegErrors *>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void ignoreWarning(j_common_ptr) {}

// Runs steps with jumpOut landing here. Kept out of line so that no local of
// the caller lives in the frame that setjmp saves; steps must hold only
// trivially destructible locals, since a jump skips their destructors.
[[gnu::noinline]] bool runGuarded(JpegErrors &errors, const std::function<void()> &steps)
{
    if (setjmp(errors.jump))
        return false;
    steps();
    return true;
}

bool convertsToRgb(J_COLOR_SPACE space)
{
    return space == JCS_GRAYSCALE || space == JCS_YCbCr || space == JCS_RGB;
}

// Copies the sampled stored pixels of one decoded row into one page line: a
// page row when the picture is not turned, a page column when it is.
void copyLine(const uchar *storedRow, int line, const PageSampling &sampling, QImage &page)
{
    const auto *row = reinterpret_cast<const QRgb *>(storedRow);
    const std::vector<int> &columns = sampling.storedColumns();
    auto *pixels = reinterpret_cast<QRgb *>(page.bits());
    const qsizetype stride = page.bytesPerLine() / qsizetype(sizeof(QRgb));
    // Along a page row pixels are adjacent, down a page column a stride apart.
    QRgb *out = sampling.turned ? pixels + line : pixels + line * stride;
    const qsizetype step = sampling.turned ? stride : 1;
    for (const int column : columns) {
        *out = row[column];
        out += step;
    }
}

} // namespace

std::optional<QImage> sampleJpegPage(const QByteArray &bytes, const PictureHeader &header,
                                     int width, int height)
{
    const PageSampling sampling = pageSampling(header.size, header.orientation, width, height);
    // Page lines in the order the decoder delivers their stored rows.
    const std::vector<int> &storedRows = sampling.storedRows();
    std::vector<int> lines(storedRows.size());
    std::iota(lines.begin(), lines.end(), 0);
    std::stable_sort(lines.begin(), lines.end(),
                     [&](int a, int b) { return storedRows[a] < storedRows[b]; });
    QImage page(width, height, QImage::Format_RGB32);
    std::vector<uchar> storedRow(size_t(header.size.width()) * 4);

    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpOut;
    errors.manager.output_message = ignoreWarning;
    bool readable = true;
    const bool decoded = runGuarded(errors, [&] {
        jpeg_create_decompress(&info);
        info.mem->max_memory_to_use = long(kImageAllocationLimitMb) * 1024 * 1024;
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                     static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        if (!convertsToRgb(info.jpeg_color_space) ||
            QSize(int(info.image_width), int(info.image_height)) != header.size) {
            readable = false;
            return;
        }
        info.out_color_space = JCS_EXT_BGRX; // the byte order of QRgb in memory
        jpeg_start_decompress(&info);

        for (size_t next = 0; next < lines.size();) {
            const auto wanted = JDIMENSION(storedRows[lines[next]]);
            if (wanted > info.output_scanline) {
                jpeg_skip_scanlines(&info, wanted - info.output_scanline);
                continue;
            }
            JSAMPROW rowPointer = storedRow.data();
            jpeg_read_scanlines(&info, &rowPointer, 1);
            while (next < lines.size() && JDIMENSION(storedRows[lines[next]]) == wanted)
                copyLine(storedRow.data(), lines[next++], sampling, page);
        }
        // The rows below the last one the page needs are never decoded.
        jpeg_abort_decompress(&info);
    });
    jpeg_destroy_decompress(&info);
    if (!decoded)
        throw ImageDecodeError(std::string("Cannot decode the picture: ") + errors.message);
    if (!readable)
        return std::nullopt;
    return page;
}

} // namespace print_raster
