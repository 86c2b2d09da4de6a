/*
 * Declares the complete --help and --version texts, line ends included.
 */
#pragma once

#include <string>

namespace corvane::cli {

std::string HelpText();
std::string VersionText();

}  // namespace corvane::cli
