// SPDX-License-Identifier: Apache-2.0
/*
 * libzarvo-mac: the printer library's C interface.
 *
 * The application opens the library by file name and calls three exports:
 * PrinterListChar (list the attached USB devices), zarvo_select_printer (open
 * one of them as the printer and set the head width) and zarvo_print_rgb
 * (encode an RGB raster and write it to the printer). setPrinter and
 * sendByteListWithSettings do the same without a result. The other exports
 * and the shared state below serve diagnostics and tests.
 *
 * The library is not safe for concurrent calls: call it from one thread.
 * Failures are reported as log lines (by default on standard output and
 * standard error, see zarvo_set_log_handler), and by the exports that return
 * a status (zarvo_select_printer, zarvo_print_rgb, PtinterInitialize,
 * FindInterfaces, sendToPrinter). No export lets an exception out: an
 * unexpected failure inside one (such as running out of memory) is logged
 * as a problem instead.
 */
#ifndef ZARVO_MAC_H
#define ZARVO_MAC_H

#include <stdint.h>

#include "zarvo/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Number of entries of the device table and of the product-id list. */
#define ZARVO_DEVICE_TABLE_SIZE 128
/* Length of a device name in the table, the terminating NUL included. */
#define ZARVO_DEVICE_NAME_SIZE 128
/* Head width in dots at load and after clearData. */
#define ZARVO_DEFAULT_HEAD_WIDTH 832

/* Head widths the library takes: 1 dot to the widest real print head. */
#define ZARVO_MAX_HEAD_WIDTH 4096
/* The longest command stream one job may take, in bytes. A 4096-dot head
 * needs at most about 4 KiB per row, so real labels stay far below it. */
#define ZARVO_MAX_JOB_BYTES (256 * 1024 * 1024)

/* Status codes of zarvo_select_printer, zarvo_print_rgb and sendToPrinter. */
#define ZARVO_OK 0
#define ZARVO_WRITE_NO_PRINTER (-1)  /* no printer interface is open */
#define ZARVO_WRITE_NO_PIPE (-2)     /* the interface has no bulk OUT pipe 2 */
#define ZARVO_WRITE_TIMEOUT (-3)     /* the printer took no data in time */
#define ZARVO_WRITE_STALLED (-4)     /* the pipe stalled twice */
#define ZARVO_WRITE_DEVICE_GONE (-5) /* the printer was unplugged */
#define ZARVO_WRITE_FAILED (-6)      /* any other transfer failure */
#define ZARVO_WRITE_BAD_BUFFER (-7)  /* null buffer with a non-zero length */
#define ZARVO_SELECT_FAILED (-8)     /* no printer could be opened at that position */
#define ZARVO_BAD_HEAD_WIDTH (-9)    /* head width outside 1 to ZARVO_MAX_HEAD_WIDTH */
#define ZARVO_BAD_RASTER (-10)       /* null raster or a negative height or width */
#define ZARVO_JOB_TOO_LARGE (-11)    /* the stream would exceed ZARVO_MAX_JOB_BYTES */
#define ZARVO_INTERNAL_ERROR (-12)   /* an unexpected failure, such as lack of memory */

/* Levels of the library's log lines. */
#define ZARVO_LOG_INFO 0    /* progress and device details (default: standard output) */
#define ZARVO_LOG_PROBLEM 1 /* a failure or a refusal (default: standard error) */

/* A USB device or interface held open by the library (opaque). */
struct zarvo_usb_device;
struct zarvo_usb_interface;
/* The devices matching a selection, as handed to DeviceAdded (opaque). */
struct zarvo_usb_iterator;

/* One entry of the device table. */
struct zarvo_device_record {
    uint16_t vendorId;
    uint16_t productId;
    char name[ZARVO_DEVICE_NAME_SIZE];
};

/* ---- Shared state (read by the library itself; callers need not touch it) */

/* Result of the last attempt to open the selected printer: 0 opened, -1 not. */
ZARVO_API extern int32_t rData;
/* Head width in dots: every row is centred in it; it picks the speed table. */
ZARVO_API extern int32_t maxWidth;
/* The open printer interface and device, or NULL. */
ZARVO_API extern struct zarvo_usb_interface *interface;
ZARVO_API extern struct zarvo_usb_device *dev;
/* Product ids of the listed devices, ended by a 0 entry. */
ZARVO_API extern uint16_t productIds[ZARVO_DEVICE_TABLE_SIZE];
/* The listed devices, in listing order. */
ZARVO_API extern struct zarvo_device_record devices[ZARVO_DEVICE_TABLE_SIZE];
/* The buffer being written to the printer (NULL outside a write) and the
 * length of the last buffer written. */
ZARVO_API extern uint8_t *dataVect;
ZARVO_API extern int32_t sizeVect;

/* ---- The application's calls */

/* Opens the device at `position` of the latest listing as the printer and
 * makes `headWidth` (1 to ZARVO_MAX_HEAD_WIDTH dots) the head width. Returns
 * ZARVO_OK, ZARVO_SELECT_FAILED (the head width is set all the same) or
 * ZARVO_BAD_HEAD_WIDTH (nothing changes). */
ZARVO_API int32_t zarvo_select_printer(int32_t position, int32_t headWidth);
/* Encodes a raster of height x width pixels (three int32 values per pixel:
 * red, green, blue, 0 to 255, rows from the top) and writes it to the open
 * printer. A pixel prints when its grey value is below `contrast`. A height
 * of 0 writes the header and the trailer. Returns ZARVO_OK, a ZARVO_WRITE_
 * code, ZARVO_BAD_RASTER, ZARVO_BAD_HEAD_WIDTH, ZARVO_JOB_TOO_LARGE or
 * ZARVO_INTERNAL_ERROR. A failed write keeps the printer open unless it is
 * gone, so the next job goes to it. */
ZARVO_API int32_t zarvo_print_rgb(const int32_t *rgb, int32_t height, int32_t width,
                                  int32_t speedLevel, int32_t density, int32_t contrast);

/* Lists the attached USB devices and returns their product ids as text: four
 * upper-case hex digits each, joined by ", " ("" when there is none). The
 * buffer is allocated with malloc and belongs to the caller. */
ZARVO_API char *PrinterListChar(void);
/* zarvo_select_printer without the result. */
ZARVO_API void setPrinter(int32_t position, int32_t headWidth);
/* zarvo_print_rgb without the result. */
ZARVO_API void sendByteListWithSettings(const int32_t *rgb, int32_t height, int32_t width,
                                        int32_t speedLevel, int32_t density, int32_t contrast);

/* ---- Logging */

/* Receives each line the library logs: its level (ZARVO_LOG_INFO or
 * ZARVO_LOG_PROBLEM), the text without a trailing newline (valid during the
 * call only) and the context given with the handler. It is called on the
 * thread of the library call that logs, possibly while a library call runs. */
typedef void (*zarvo_log_handler)(int32_t level, const char *message, void *context);
/* Sends the library's log lines to `handler`; NULL restores the default,
 * which writes information to standard output and problems to standard
 * error, each line followed by a newline. Handler and context are replaced
 * together, safely from any thread; a line being logged on another thread at
 * that moment may still reach the previous handler. Returns ZARVO_OK. */
ZARVO_API int32_t zarvo_set_log_handler(zarvo_log_handler handler, void *context);

/* ---- Listing and selection */

/* Releases a text returned by PrinterListChar (free() does the same). */
ZARVO_API void PrinterListCharFree(char *text);
/* Lists the devices; returns productIds. */
ZARVO_API uint16_t *PrinterList(void);
ZARVO_API uint16_t *USBDevices(void);
/* Opens the device at `position` as the printer; `ignored` is not used and
 * the head width stays as it is. */
ZARVO_API void setPrinterDevice(int32_t position, int32_t ignored);
/* Opens the device at `position` as the printer: 0 opened, -1 failed. */
ZARVO_API int32_t PtinterInitialize(int32_t position);
/* Opens each device of `matching` (created by the library during a
 * selection) as the printer. `context` is ignored. */
ZARVO_API void DeviceAdded(void *context, struct zarvo_usb_iterator *matching);
/* Finds and claims the printer interface of `device` (which must be `dev`):
 * 0 on success, -1 when it is not a bidirectional printer interface,
 * otherwise the failing step's code. */
ZARVO_API int32_t FindInterfaces(struct zarvo_usb_device *device);

/* ---- Printing */

/* Encodes with the fixed header and threshold 128 and writes the stream. */
ZARVO_API void sendByteList(const int32_t *rgb, int32_t height, int32_t width);
/* Writes `length` bytes to pipe 2 of the open printer interface: 0 on
 * success, otherwise one of the ZARVO_WRITE_ codes. */
ZARVO_API int32_t sendToPrinter(const uint8_t *bytes, uint64_t length);

/* ---- Reset */

/* Resets the head width to 832 and releases the open printer. */
ZARVO_API void clearData(void);
/* Releases the open printer. */
ZARVO_API void clearDataPrinterSend(void);

/* ---- Self tests */

ZARVO_API void helloPrinter(void);
ZARVO_API int32_t sum(int32_t a, int32_t b);
/* Shares its name with the C++ class PrinterCMD, which it hides. */
#if defined(__cplusplus) && defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#endif
ZARVO_API void PrinterCMD(void);
#if defined(__cplusplus) && defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#ifdef __cplusplus
}
#endif

#endif /* ZARVO_MAC_H */
