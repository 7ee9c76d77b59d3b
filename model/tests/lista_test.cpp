/*
 * Checks the doubly linked TLista, the case-blind my_w_string, the interval helpers and the
 * plan-list wrappers built on TLista. The TLista tests fill lists with pointers into one static
 * array and walk the links with expectConsistent after each change. Two concepts, checked by
 * static_assert, require at compile time that a PlanListView yields only const plan references
 * with no way back to the list or its nodes, and that no code outside its list can new or delete a
 * plan. The last test fills a TLista through PlanLists::append, reads it through a view and
 * changes it only through PlanLists::erase and clear.
 */
#include "model/geometry_helpers.h"
#include "model/lista.h"
#include "model/my_w_string.h"
#include "model/plan_lists.h"
#include "model/solution1d.h"
#include "model/solution2d.h"

#include <gtest/gtest.h>

#include <concepts>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace {
// Static storage keeps the pointers a list holds valid across every test; fill can use at most
// these five.
int item[5] = {0, 1, 2, 3, 4};

void fill(TLista& l, int n)
{
    for (int i = 0; i < n; ++i) l.Append(&item[i]);
}

// Walks from head along next and checks that each prev points to the node just left (null at the
// head), that the walk meets count nodes and that it ends at tail. A deletion that relinks in one
// direction only fails here.
void expectConsistent(const TLista& l)
{
    int n = 0;
    const TListaNode* last = nullptr;
    for (const TListaNode* p = l.head; p; p = p->next) {
        EXPECT_EQ(p->prev, last);
        last = p;
        ++n;
    }
    EXPECT_EQ(n, l.count);
    EXPECT_EQ(l.tail, last);
}
} // namespace

TEST(TLista, AppendGetAndDeleteAt)
{
    TLista l;
    EXPECT_EQ(l.GetAt(0), nullptr);
    l.Append(&item[0]);
    EXPECT_EQ(l.head, l.tail);
    EXPECT_EQ(l.count, 1);
    l.DeleteAt(0);
    EXPECT_EQ(l.head, nullptr);
    EXPECT_EQ(l.tail, nullptr);

    fill(l, 4);
    // As the test expects, a negative index yields the first item and an index equal to count
    // yields null.
    EXPECT_EQ(l.GetAt(-1), &item[0]);
    EXPECT_EQ(l.GetAt(3), &item[3]);
    EXPECT_EQ(l.GetAt(4), nullptr);
    l.DeleteAt(4); // beyond the end: nothing
    EXPECT_EQ(l.count, 4);
    l.DeleteAt(3); // the tail moves back
    EXPECT_EQ(TLista::NodeData(l.tail), &item[2]);
    // After the tail was removed the list holds 0,1,2. Deleting index 1 leaves 0,2, so index 1 now
    // holds item[2].
    l.DeleteAt(1);
    EXPECT_EQ(l.GetAt(1), &item[2]);
    expectConsistent(l);
}

// RemoveNode returns the node after the one it removed, so a loop can carry on from that node. It
// returns null for the tail or for a null node.
TEST(TLista, RemoveNodeReturnsTheNodeToContinueWith)
{
    TLista l;
    EXPECT_EQ(l.RemoveNode(nullptr), nullptr);
    fill(l, 5);
    TListaNode* middle = l.head->next->next;
    // In 0..4 the third node holds item[2], and removing it returns the node holding item[3].
    // Removing the tail (item[4]) then gives null and removing the head gives item[1], which
    // leaves 1,3.
    EXPECT_EQ(TLista::NodeData(l.RemoveNode(middle)), &item[3]);
    EXPECT_EQ(l.RemoveNode(l.tail), nullptr);
    EXPECT_EQ(TLista::NodeData(l.RemoveNode(l.head)), &item[1]);
    expectConsistent(l);
    EXPECT_EQ(l.count, 2);
    l.RemoveFirst();
    l.RemoveFirst();
    l.RemoveFirst();
    EXPECT_EQ(l.count, 0);
    EXPECT_EQ(l.tail, nullptr);
    EXPECT_EQ(TLista::NodeData(nullptr), nullptr);
}

TEST(MyWString, NeverNullAndCaseBlind)
{
    // A null char pointer yields an empty string whose buffer is still not null.
    my_w_string empty(static_cast<const char*>(nullptr));
    EXPECT_NE(empty.c_str(), nullptr);
    EXPECT_EQ(empty.length(), 0u);
    my_w_string a("Material"), b("MATERIAL"), c("material");
    EXPECT_TRUE(a.equals(b));
    EXPECT_TRUE(b.equals(c));
    // compare_text ignores case and ranks a proper prefix first, so "Material" sorts before
    // "materials".
    EXPECT_EQ(a.compare_text(u"materiaL"), 0);
    EXPECT_LT(a.compare_text(u"materials"), 0);
    my_w_string e("\xe9");
    EXPECT_EQ(e.text, std::u16string(1, 0xE9));
    a.assign(a);
    EXPECT_EQ(a.text, u"Material");
    a.assign_text(nullptr);
    EXPECT_TRUE(a.empty());
}

TEST(Intervals, SegmentsOverlap)
{
    EXPECT_TRUE(IsInRange(5, 5, 5));
    // These cases show that a shared endpoint is no overlap and neither is an empty segment at an
    // end of the other one. An empty segment strictly inside the other does overlap.
    struct Case { int a, b, c, d; bool overlap; } cases[] = {
        {0, 5, 5, 10, false}, {0, 5, 3, 10, true}, {0, 10, 3, 5, true}, {0, 5, 0, 5, true},
        {5, 5, 0, 5, false},  {3, 3, 0, 5, true},  {0, 5, 6, 10, false}, {5, 10, 0, 5, false},
    };
    for (const auto& k : cases)
        EXPECT_EQ(SegmentsOverlap(k.a, k.b, k.c, k.d), k.overlap) << k.a << " " << k.b << " " << k.c << " " << k.d;
}

// What a reader of a list of plans holds: each plan as a const reference,
// and no node, no untyped item and no list through which to free one.
template <class View>
concept ReachesTheList = std::is_convertible_v<const View&, const TLista&> || std::is_base_of_v<TLista, View> ||
                         requires(const View& v) { v.head; } || requires(const View& v) { v.tail; } ||
                         requires(const View& v) { v.GetAt(0); } || requires(const View& v) { v.list(); } ||
                         requires(const View& v) { v.begin().operator->(); } ||
                         std::is_convertible_v<typename View::iterator, const void*>;
// Holds only when iterating a const view gives exactly const Plan& and at returns const Plan&. A
// view that hands out copies or mutable references fails it.
template <class View, class Plan>
concept HandsOutConstPlans = std::ranges::forward_range<const View> &&
                             std::same_as<std::ranges::range_reference_t<const View>, const Plan&> &&
                             requires(const View& v) {
                                 { v.at(0) } -> std::same_as<const Plan&>;
                                 { v.count() } -> std::same_as<int32_t>;
                             };
static_assert(!ReachesTheList<PlanListView<Solution2D>> && !ReachesTheList<PlanListView<Solution1D>>);
static_assert(HandsOutConstPlans<PlanListView<Solution2D>, Solution2D> &&
              HandsOutConstPlans<PlanListView<Solution1D>, Solution1D>);

// A plan is made and freed on the heap by the list that owns it alone: a
// `delete` of one anywhere else, through a const reference's address or a
// plain pointer, does not compile. Plans stay values to copy and keep.
template <class Plan>
concept MadeOrFreedOutsideItsList = requires(const Plan* p) { delete p; } || requires(Plan* p) { delete p; } ||
                                    requires(Plan* p) { delete[] p; } || requires { new Plan(); } ||
                                    requires { new Plan[1]; };
static_assert(!MadeOrFreedOutsideItsList<Solution2D> && !MadeOrFreedOutsideItsList<Solution1D>);
static_assert(std::is_copy_constructible_v<Solution2D> && std::is_destructible_v<Solution2D> &&
              std::is_copy_constructible_v<Solution1D> && std::is_destructible_v<Solution1D>);

TEST(PlanLists, ViewReadsInOrderAndTheListFreesWhatItOwns)
{
    TLista list;
    for (int32_t q : {1, 2, 3}) {
        Solution1D bar;
        bar.quantity = q;
        bar.allocatePieces(q); // owned arrays: a plan left unfreed shows as a leak
        PlanLists::append(list, std::move(bar));
    }
    // The view is built once, yet it sees the erase and clear below, so it reads the live list and
    // not a copy.
    const PlanListView<Solution1D> view(list);
    ASSERT_EQ(view.count(), 3);
    EXPECT_EQ(view.at(1).quantity, 2);
    EXPECT_EQ(view.at(1).num_pieces, 2);
    std::vector<int32_t> seen;
    for (const Solution1D& bar : view) seen.push_back(bar.quantity);
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_THROW(view.at(3), std::out_of_range);
    EXPECT_THROW(view.at(-1), std::out_of_range);

    // Erasing the second of three plans frees that plan and returns the next node, here the tail
    // with quantity 3.
    EXPECT_EQ(PlanLists::erase<Solution1D>(list, list.head->next), list.tail);
    EXPECT_EQ(view.count(), 2);
    EXPECT_EQ(view.at(1).quantity, 3);
    PlanLists::clear<Solution1D>(list);
    EXPECT_TRUE(view.empty());
    EXPECT_EQ(view.begin(), view.end());
}
