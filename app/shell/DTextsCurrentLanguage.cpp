// SPDX-License-Identifier: Apache-2.0
// The texts in the language of the run's registry, which lives with the
// interface; the rest of DTexts works without it.
#include "shell/DTexts.h"

#include "shell/LanguageProvider.h"
#include "shell/Providers.h"

DTexts::DTexts() : chinese_(Providers::languageProvider().isChinese()) {}
