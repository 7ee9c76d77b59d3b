/*
 * Builds a TLista of heap TActivity patterns, one per count vector, and deletes the activity of
 * every node on destruction, including any a test appends to the list afterwards.
 */
#pragma once
// A pattern list that frees its columns, for the solver tests.

#include "engine1d/lp/activity.h"
#include "model/lista.h"

#include <initializer_list>
#include <vector>

namespace lp_test {

class PatternList {
public:
    PatternList(int32_t rows, std::initializer_list<std::vector<int32_t>> patterns)
    {
        for (const auto& counts : patterns) {
            auto* a = new TActivity(rows);
            // Entries past rows are ignored, and kinds beyond a short vector keep what the
            // constructor gave them.
            for (int32_t k = 0; k < rows && k < static_cast<int32_t>(counts.size()); ++k) a->counts[k] = counts[k];
            list.Append(a);
        }
    }
    ~PatternList()
    {
        for (TListaNode* p = list.head; p; p = p->next) delete static_cast<TActivity*>(p->data);
    }
    TActivity& at(int32_t i) { return *static_cast<TActivity*>(list.GetAt(i)); }

    TLista list;
};

} // namespace lp_test
