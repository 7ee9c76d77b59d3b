#pragma once
// The one general list of the program: doubly linked nodes of untyped item
// pointers. The list owns its nodes, never its items; typed lists derived
// from it free their items themselves.

#include <cstdint>

struct TListaNode {
    void* data = nullptr;
    TListaNode* next = nullptr;
    TListaNode* prev = nullptr;
};

class TLista {
public:
    TListaNode* head = nullptr;
    TListaNode* tail = nullptr;
    int32_t count = 0;

    TLista() = default;
    virtual ~TLista();
    // A list of untyped pointers cannot know how to copy its items.
    TLista(const TLista&) = delete;
    TLista& operator=(const TLista&) = delete;

    void Append(void* item);
    void DeleteAt(int32_t index);
    void* GetAt(int32_t index) const;
    TListaNode* RemoveNode(TListaNode* node);
    void Clear();
    void RemoveFirst();
    static void* NodeData(const TListaNode* node) { return node ? node->data : nullptr; }
};
