// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

// What an operation of the model selection ends in. The provider only
// reports it; the screen that started the operation tells the user.
struct ModelSelectionOutcome {
    enum class Kind {
        Done,             // nothing to tell
        SearchFailed,     // listing the devices or fetching the catalogue failed
        NoInternet,       // no connection: nothing was fetched
        PrinterFound,     // a tap on the empty selector found a model of an attached device
        NoPrinterFound,   // ... and found none
        SizeAboveMaximum, // a size above the model's maximum fell back to the default
        SizesMissing,     // Create without both sizes
    };

    Kind kind = Kind::Done;
    QString cause; // SearchFailed: the failure's own words

    bool operator==(const ModelSelectionOutcome &) const = default;
};
