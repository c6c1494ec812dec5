// Setting the checksum of every Ogg page in a file right again after a test or the fuzzer has
// changed its bytes, so that the change reaches what lies behind libogg's page check.
#pragma once

#include <cstdint>
#include <vector>

void set_ogg_page_checksums(std::vector<std::uint8_t>& bytes);
