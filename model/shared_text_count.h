// The bytes of all shared texts (shared_text.h) so far, each counted every
// time it was hashed: a text a file gives once is meant to be hashed once
// for the record that gives it, not once for each pad or corner that
// repeats it, and tests hold readers to that.
#pragma once

#include <cstddef>

size_t SharedTextBytesHashed();
