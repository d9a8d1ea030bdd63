// A language's compiled catalogue as the platforms with files find it: LOCALE/CODE.mo, read once at start.
#pragma once

#include <filesystem>
#include <optional>

#include "language/catalogue.h"
#include "language/languages.h"
#include "runtime/ports/log.h"

namespace armcoach {

// The catalogue of `language` in `locale`; nothing for English, which needs none, and nothing (said on `log`)
// when the file is missing or damaged, so the app speaks English rather than not start.
std::optional<Catalogue> read_catalogue(const std::filesystem::path& locale, const Language& language, Log& log);

}  // namespace armcoach
