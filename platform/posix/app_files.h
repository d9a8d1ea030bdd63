// The files of a data folder that are the app's own (the record, the preferences, the reminders and the day in
// progress beside it, the copies kept of them, the lock, the temporaries of replacements), which no output of
// the app may land on: an export over the record would replace the history.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace armcoach {

// Whether a file of this name in the data folder is the app's.
bool is_app_file_name(std::string_view name);

// Why `output` may not be written, when it names, once its links are followed (or as another name of the same
// file), one of the app's files in `data_dir` or the file the record links to; nothing when it may.
std::optional<std::string> lands_on_record(const std::filesystem::path& output, const std::filesystem::path& data_dir);

}  // namespace armcoach
