/*
 * Manages TLista's nodes, keeping head, tail and count consistent through every insert and
 * removal; the destructor frees all nodes through Clear.
 */
#include "model/lista.h"

TLista::~TLista()
{
    Clear();
}

void TLista::Append(void* item)
{
    auto* node = new TListaNode;
    node->data = item;
    node->prev = tail;
    if (tail)
        tail->next = node;
    else
        head = node;
    tail = node;
    ++count;
}

void TLista::DeleteAt(int32_t index)
{
    if (index < 0 || index >= count || !head) return;
    if (index == 0) {
        TListaNode* old = head;
        head = head->next;
        if (head) head->prev = nullptr;
        delete old;
        if (count == 1) tail = nullptr;
    } else {
        TListaNode* p = head;
        // Walks to the node before the target: for three nodes and index 2 it stops at node 1 and
        // unlinks node 2, which was the tail, so tail becomes node 1.
        for (int32_t i = 0; i < index - 1; ++i) p = p->next;
        TListaNode* q = p->next;
        p->next = q->next;
        if (q->next) q->next->prev = p;
        if (count == index + 1) tail = p;
        delete q;
    }
    --count;
}

void* TLista::GetAt(int32_t index) const
{
    if (!head || index >= count) return nullptr;
    // A negative index returns the first item, not null; null comes back for an empty list or an
    // index past the end, as well as for a stored null item.
    if (index < 0) return head->data;
    TListaNode* p = head;
    for (int32_t i = 0; i < index; ++i) p = p->next;
    return p->data;
}

// Returns the node after the removed one, or null when the tail went, so a walking loop can
// continue from it; the node must belong to this list.
TListaNode* TLista::RemoveNode(TListaNode* node)
{
    if (count < 1 || !node) return nullptr;
    if (node == head) {
        head = node->next;
        if (head) head->prev = nullptr;
        if (count == 1) tail = nullptr;
        delete node;
        --count;
        return head;
    }
    if (node == tail) {
        tail = node->prev;
        if (tail) tail->next = nullptr;
        delete node;
        --count;
        return nullptr;
    }
    TListaNode* next = node->next;
    node->prev->next = next;
    next->prev = node->prev;
    delete node;
    --count;
    return next;
}

void TLista::Clear()
{
    TListaNode* p = head;
    while (p) {
        TListaNode* n = p->next;
        delete p;
        p = n;
    }
    head = tail = nullptr;
    count = 0;
}

void TLista::RemoveFirst()
{
    if (head) DeleteAt(0);
}
