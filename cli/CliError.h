// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <stdexcept>
#include <string>

// A failure that ends the program with a message on standard error.
class CliError : public std::runtime_error {
  public:
    enum ExitCode { Failure = 1, Usage = 2 };

    CliError(ExitCode code, const std::string &message) : std::runtime_error(message), code_(code)
    {
    }

    ExitCode code() const { return code_; }

  private:
    ExitCode code_;
};
