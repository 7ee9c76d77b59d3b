// The singly linked list of sheet layouts.

#include "engine2d/sheet_list.h"

// Clear also leaves head, tail and count at their empty values, so nothing more is needed here;
// the Chromosomes stay with whoever made them.
TSheetList::~TSheetList()
{
    Clear();
}

void TSheetList::Add(Chromosome* item)
{
    auto* node = new TSheetListNode;
    node->item = item;
    // An empty list has no tail, so its first node becomes the head too; keeping a tail lets Add
    // link without walking the list.
    if (tail)
        tail->next = node;
    else
        head = node;
    tail = node;
    ++count;
}

void TSheetList::RemoveAt(int32_t i)
{
    if (!head || i < 0 || i >= count) return;
    TSheetListNode* prev = nullptr;
    TSheetListNode* node = head;
    for (int32_t k = 0; k < i && node; ++k) {
        prev = node;
        node = node->next;
    }
    if (!node) return;
    if (prev)
        prev->next = node->next;
    else
        head = node->next;
    // Removing the last node makes its predecessor the tail; for a one-node list prev is null, so
    // tail is null along with head.
    if (node == tail) tail = prev;
    delete node;
    --count;
}

Chromosome* TSheetList::Item(int32_t i) const
{
    if (i < 0) return nullptr;
    TSheetListNode* node = head;
    // Walks i links from the head, so reading every item through Item costs time quadratic in the
    // length.
    for (int32_t k = 0; k < i && node; ++k) node = node->next;
    return node ? node->item : nullptr;
}

void TSheetList::TakeOver(TSheetList& other)
{
    // Taking over itself would link the tail back to its own head and form a cycle.
    if (&other == this || !other.head) return;
    if (tail)
        tail->next = other.head;
    else
        head = other.head;
    tail = other.tail;
    count += other.count;
    // Emptied here rather than trusting every caller: two lists holding the
    // same nodes would both delete them.
    other.head = other.tail = nullptr;
    other.count = 0;
}

void TSheetList::Clear()
{
    TSheetListNode* node = head;
    while (node) {
        TSheetListNode* next = node->next;
        delete node;
        node = next;
    }
    head = tail = nullptr;
    count = 0;
}
