#pragma once
// Lists of plans (Solution2D, Solution1D). The controller and a results
// file keep their plans in the program's general list, whose items are
// untyped; this header is the only way between such a list and its plans.
//
// PlanListView is what anyone may read of a list of plans: how many there
// are and each one, by position or in order, as a const reference. It hands
// out no node and no untyped item, so nothing read through it can free,
// move or replace a plan.
//
// PlanLists is the owners' side. A plan on the heap lives in the list that
// owns it: it is made there and freed there, and freeing it takes that list
// itself, which no view hands out. The plan types leave their `new` and
// `delete` to PlanLists alone, so a `delete` of a plan anywhere else does
// not compile.

#include "model/lista.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

template <class Plan>
class PlanListView {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Plan;
        using difference_type = std::ptrdiff_t;
        using reference = const Plan&;

        iterator() = default;
        reference operator*() const { return *static_cast<const Plan*>(m_node->data); }
        iterator& operator++()
        {
            m_node = m_node->next;
            return *this;
        }
        iterator operator++(int)
        {
            iterator was = *this;
            m_node = m_node->next;
            return was;
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.m_node == b.m_node; }

    private:
        friend class PlanListView;
        explicit iterator(const TListaNode* node) : m_node(node) {}
        const TListaNode* m_node = nullptr;
    };

    // A list of plans reads as its view wherever a view is asked for.
    PlanListView(const TLista& list) : m_list(&list) {}

    int32_t count() const { return m_list->count; }
    bool empty() const { return m_list->count <= 0; }
    // The plan at `index`, counted from 0; an index outside the list is a
    // fault of the caller's and throws.
    const Plan& at(int32_t index) const
    {
        if (index < 0 || index >= m_list->count)
            throw std::out_of_range("no plan at this position");
        const TListaNode* node = m_list->head;
        for (int32_t i = 0; i < index; ++i)
            node = node->next;
        return *static_cast<const Plan*>(node->data);
    }
    iterator begin() const { return iterator(m_list->head); }
    iterator end() const { return iterator(); }

private:
    const TLista* m_list;
};

class PlanLists {
public:
    // `plan` moved into a new plan at the end of `list`, which owns it from
    // then on.
    template <class Plan>
    static Plan& append(TLista& list, Plan plan)
    {
        Plan* made = new Plan(std::move(plan));
        try {
            list.Append(made);
        } catch (...) {
            delete made;
            throw;
        }
        return *made;
    }
    // Every plan of `list` freed, and the list emptied.
    template <class Plan>
    static void clear(TLista& list)
    {
        while (list.head) {
            delete static_cast<Plan*>(list.head->data);
            list.RemoveFirst();
        }
    }
    // The plan of `node` freed and its node taken out of `list`; the node
    // that followed it.
    template <class Plan>
    static TListaNode* erase(TLista& list, TListaNode* node)
    {
        delete static_cast<Plan*>(node->data);
        return list.RemoveNode(node);
    }
};

