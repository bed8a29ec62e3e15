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

// The file a job was given ("-o FILE"): "-" is standard output.
inline constexpr char kStandardOutput[] = "-";
// Whether output can be written where it is, checked before the first page:
// its folder is there and writable, and it is no folder itself; standard
// output must be open. False after recording why.
bool CanDeliverTo(const std::string &output);
// Writes the finished spool to output. A file is written beside itself and
// renamed over the old one, so a job that fails leaves the old file as it
// was. What it went to, for the job's report: the file as given, or
// "standard output"; nullopt after recording the failure.
std::optional<std::string> DeliverPdfTo(const std::filesystem::path &spool,
                                        const std::string &output);

} // namespace win::drv::pdf
