// SPDX-License-Identifier: Apache-2.0
/* Marks the symbols the shared library exports. */
#ifndef ZARVO_EXPORT_H
#define ZARVO_EXPORT_H

#if defined(__GNUC__)
#define ZARVO_API __attribute__((visibility("default")))
#else
#define ZARVO_API
#endif

#endif /* ZARVO_EXPORT_H */
