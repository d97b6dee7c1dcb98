// `vornak-gen lang-check DIR`: checks a language pack folder against the designed texts of every
// window of the configurator.
#pragma once

#include <string_view>
#include <vector>

int LangCheckCommand(const std::vector<std::string_view>& args, const char* program_path);
