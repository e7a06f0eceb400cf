// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <stdexcept>

// What a failed print or printer selection means to the user, by the status
// the printer library returned (the ZARVO_ codes of zarvo_mac.h).
enum class PrintFailure {
    NoPrinterOpen,   // nothing selected, or the selection could not open it
    PrinterGone,     // unplugged or switched off
    WriteIncomplete, // the printer did not take the whole job
    Other,           // anything else the library refused
};

PrintFailure printFailureOf(int status);

// A print or a printer selection that the printer library reported as failed;
// what() says it in English for logs and the command line.
class PrintStatusError : public std::runtime_error {
  public:
    explicit PrintStatusError(int status);

    int status() const { return status_; }
    PrintFailure failure() const { return printFailureOf(status_); }

  private:
    int status_;
};
