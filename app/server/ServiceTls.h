// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QSslConfiguration>

// The TLS settings for requests to the maker's services: the system's trusted
// certificates, plus those of the PEM file named by OVRINTA_CA_CERTS (for a
// self-hosted service with its own certificate). Peers are always verified.
// A file that cannot be read, or holds no certificate, is reported in the
// debug log and adds nothing.
QSslConfiguration serviceSslConfiguration();
