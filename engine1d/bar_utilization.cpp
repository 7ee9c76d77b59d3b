// Cut bar records: clearing, deep copies and copies of bar lists.
#include "engine1d/bar_utilization.h"

#include "model/lista.h"

// Also gives back the piece storage, so a cleared bar holds no memory; the destructor runs this
// too.
void BarUtilization::Clear()
{
    count = 0;
    pieces.clear();
    pieces.shrink_to_fit();
    stock = 0;
    length = 0;
    used = 0;
    waste = 0.0;
    price = 0.0;
    weight = 0.0;
    last_cut = 0.0;
    gross_waste = 0.0;
}

// Copies every field, then trims pieces to count when the vector holds more: count 3 with 5
// entries keeps 3, and a negative count leaves pieces as copied.
void BarUtilization::Assign(const BarUtilization& other)
{
    if (this == &other) return;
    *this = other;
    if (count >= 0 && static_cast<size_t>(count) < pieces.size()) pieces.resize(static_cast<size_t>(count));
}

void CopyBarList(TLista& target, const TLista& source)
{
    for (const TListaNode* p = source.head; p; p = p->next) {
        auto* copy = new BarUtilization;
        copy->Assign(*static_cast<const BarUtilization*>(p->data));
        target.Append(copy);
    }
}

// Each bar is deleted while its node still points to it; the nodes are dropped afterwards.
void DeleteBarList(TLista& bars)
{
    for (TListaNode* p = bars.head; p; p = p->next) delete static_cast<BarUtilization*>(p->data);
    bars.Clear();
}
