#pragma once

#include <string_view>

class platform;

// One whole line of text: fitted, printed as one piece, then ended.
void print_line(platform& p, std::string_view line);
