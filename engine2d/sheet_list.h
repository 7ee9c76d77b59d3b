#pragma once
// A singly linked list of sheet layouts. It owns its nodes, never its items.

#include <cstdint>

class Chromosome;

struct TSheetListNode {
    Chromosome* item = nullptr;
    TSheetListNode* next = nullptr;
};

class TSheetList {
public:
    TSheetListNode* head = nullptr;
    TSheetListNode* tail = nullptr;
    int32_t count = 0;

    TSheetList() = default;
    TSheetList(const TSheetList&) = delete;
    TSheetList& operator=(const TSheetList&) = delete;
    ~TSheetList();

    void Add(Chromosome* item);
    // Unlinks node i; the item is not destroyed. Other indexes do nothing.
    void RemoveAt(int32_t i);
    // The item of node i, or null when the list is shorter.
    Chromosome* Item(int32_t i) const;
    static Chromosome* NodeItem(const TSheetListNode* node) { return node ? node->item : nullptr; }
    // Moves the other list's nodes after this one's tail; the other list is
    // left empty.
    void TakeOver(TSheetList& other);
    // Deletes every node, never the items.
    void Clear();
};
