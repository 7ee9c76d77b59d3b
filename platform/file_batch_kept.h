#pragma once
// What the journals of batches say of the kept copies their writes in place
// left: asked by the start of those writes (platform/in_place_write.h), which
// reads no journal itself, and by the batch's own start. Below the batch and
// the write in place alike.

#include <string>
#include <vector>

namespace platform {

// The journal at `journal`, where there is one, then those set aside beside
// it ("<journal>.damaged", "<journal>.damaged2" ... 99), as one read of its
// folder finds them.
std::vector<std::string> journalsAt(const std::string& journal);
// For the start of the writes in place (in_place_write.cpp), which reads no
// journal itself. Whether the journal a kept record names, lying at
// `journal`, holds that record for its own start: the person's own journal
// of the record's batch, or one of theirs that no start acts on (others may
// write it, or it does not read), which holds whatever it may name until
// it is theirs alone again. A colleague's file at its name holds nothing.
bool journalHoldsRecord(const std::string& journal, const std::string& batchId);
// The stems of the kept copies' folder (a stem's name, as
// "<process id>-<16 hex digits>") that journals name: those lying at the
// names given and those set aside beside them, only the person's own. One
// of theirs that does not read, or that others may write, may name any.
class StemsNamed {
public:
    bool names(const std::string& stem) const;
    bool all = false;

private:
    friend StemsNamed stemsNamedByJournals(const std::vector<std::string>& journals, bool setAsideOnly);
    std::vector<std::string> m_stems;
    std::vector<std::string> m_damaged; // texts that read only in part
};
// `setAsideOnly`: only the journals set aside beside those named, which
// have handed the files they name to the person.
StemsNamed stemsNamedByJournals(const std::vector<std::string>& journals, bool setAsideOnly = false);

} // namespace platform
