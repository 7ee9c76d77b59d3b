#pragma once
// Memory for parsing large XML files. Every page the XML library takes
// while a large document is parsed (the file's text, its nodes) is first
// touched then, and the system hands memory over one small page at a time:
// a results file of a hundred thousand pieces took more time to be given
// its memory than to be parsed. While a BulkParse is alive on a thread, the
// library's large blocks come from regions of the system's large pages
// instead; a region goes back to the system when its last block is freed.
// Small blocks and every block taken outside a BulkParse come from malloc as
// before, and any block may be freed at any time, on any thread.

namespace platform::xmlmemory {

class BulkParse {
public:
    BulkParse();
    ~BulkParse();
    BulkParse(const BulkParse&) = delete;
    BulkParse& operator=(const BulkParse&) = delete;
};

// For the tests: the regions held at this moment.
int regionCount();

} // namespace platform::xmlmemory
