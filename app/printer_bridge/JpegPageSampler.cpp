// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/JpegPageSampler.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
// After jpeglib.h: the message codes.
#include <jerror.h>

#include <functional>
#include <numeric>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "JCS_EXT_BGRX is QRgb's byte order only here");

namespace print_raster {
namespace {

// libjpeg reports fatal errors by calling error_exit, which must not return;
// it jumps back into runGuarded over libjpeg's frames and the decoding steps.
// A file cut short is only a warning: libjpeg makes up the missing rows.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    int fatalCode = 0;
    bool cutOff = false;
};

[[noreturn]] void jumpOut(j_common_ptr info)
{
    auto *errors = reinterpret_cast<JpegErrors *>(info->err);
    errors->fatalCode = info->err->msg_code;
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (level -1) are otherwise ignored, as Qt's decoder does; trace
// messages (levels above 0) too.
void noteWarning(j_common_ptr info, int level)
{
    auto *errors = reinterpret_cast<JpegErrors *>(info->err);
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        errors->cutOff = true;
}

PictureProblem problemOf(const JpegErrors &errors)
{
    if (errors.cutOff)
        return PictureProblem::CutOff;
    switch (errors.fatalCode) {
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE:
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW:
        return PictureProblem::TooLarge;
    default:
        return PictureProblem::Damaged;
    }
}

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

// A decompressor over the bytes with the error handling above; destroyed
// with its object.
struct JpegDecoder {
    explicit JpegDecoder(const QByteArray &bytes) : bytes_(bytes)
    {
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = jumpOut;
        errors.manager.emit_message = noteWarning;
    }
    ~JpegDecoder() { jpeg_destroy_decompress(&info); }
    JpegDecoder(const JpegDecoder &) = delete;
    JpegDecoder &operator=(const JpegDecoder &) = delete;

    // Inside runGuarded only.
    void readHeader()
    {
        jpeg_create_decompress(&info);
        info.mem->max_memory_to_use = long(kImageAllocationLimitMb) * 1024 * 1024;
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes_.constData()),
                     static_cast<unsigned long>(bytes_.size()));
        jpeg_read_header(&info, TRUE);
    }

    // Inside runGuarded only: decodes the rows left into `row`, then reads
    // the data up to its end marker.
    void readToTheEnd(std::vector<uchar> &row)
    {
        JSAMPROW rowPointer = row.data();
        while (info.output_scanline < info.output_height)
            jpeg_read_scanlines(&info, &rowPointer, 1);
        jpeg_finish_decompress(&info);
    }

    [[noreturn]] void fail() const { throw ImageDecodeError(problemOf(errors), errors.message); }

    jpeg_decompress_struct info{};
    JpegErrors errors{};

  private:
    const QByteArray &bytes_;
};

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
    std::vector<uchar> storedRow;

    JpegDecoder decoder(bytes);
    jpeg_decompress_struct &info = decoder.info;
    bool sampled = true;
    const bool decoded = runGuarded(decoder.errors, [&] {
        decoder.readHeader();
        sampled = convertsToRgb(info.jpeg_color_space) &&
                  QSize(int(info.image_width), int(info.image_height)) == header.size;
        // Otherwise libjpeg's own output (CMYK) only serves to see that the
        // file is whole.
        if (sampled)
            info.out_color_space = JCS_EXT_BGRX; // the byte order of QRgb in memory
        jpeg_start_decompress(&info);
        // One row: at most 65500 pixels of at most four bytes.
        storedRow.resize(size_t(info.output_width) * size_t(info.output_components));

        for (size_t next = 0; sampled && next < lines.size();) {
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
        // The last row the page samples lies within one page row's share of
        // the end, so reading on to the end costs little and shows a cut.
        decoder.readToTheEnd(storedRow);
    });
    if (!decoded || decoder.errors.cutOff)
        decoder.fail();
    if (!sampled)
        return std::nullopt;
    return page;
}

PictureProblem jpegProblem(const QByteArray &bytes)
{
    JpegDecoder decoder(bytes);
    std::vector<uchar> row;
    runGuarded(decoder.errors, [&] {
        decoder.readHeader();
        jpeg_start_decompress(&decoder.info);
        row.resize(size_t(decoder.info.output_width) * size_t(decoder.info.output_components));
        decoder.readToTheEnd(row);
    });
    return problemOf(decoder.errors);
}

} // namespace print_raster
