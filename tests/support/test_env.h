// Paths the tests share.
#pragma once

#include <string>

std::string SourcePath(const std::string &relative);
std::string BinaryPath(const std::string &relative);
