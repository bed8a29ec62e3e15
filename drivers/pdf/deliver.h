// Moving a finished spool file into the PDF printer's output folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace win::drv::pdf {

// Creates the folder (and its parents) when it is missing; false after
// recording the failure (its reason also in why, when given), and at once for
// a folder that does not fit. Another user's folder is refused unless it is
// sticky, as a shared temporary folder is.
bool EnsureFolder(const std::filesystem::path &folder, std::string *why = nullptr);
// Gives the spool its final name in folder, never replacing a file that is
// there: "name.pdf", "name (2).pdf" ... The spool itself is left in place.
std::optional<std::filesystem::path> DeliverPdf(const std::filesystem::path &spool,
                                                const std::filesystem::path &folder,
                                                std::string_view title);

} // namespace win::drv::pdf
