#pragma once
// Where the tests find the project's own files and the shared corpora. The folders are compiled
// into one small library of their own, so that the tests' objects do not depend on where the
// checkout lies and a compiler cache serves any checkout alike.

#include <string>

namespace TestSupport {

// The source tree (examples/, docs/).
const std::string& SourceDir();

// The shared corpora and format notes: the folder the build was configured with (the CMake cache
// entry TAVREL_SHARED_DIR; ../shared beside the checkout by default). Corpus tests skip when it
// holds no corpus.
const std::string& SharedDir();

} // namespace TestSupport
