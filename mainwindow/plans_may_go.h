#pragma once
// Included by tf2d.h after the window's class, whose question alone makes
// this leave.

#include "mainwindow/tf2d.h"

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

// Leave to drop the plans for one change of data, or to switch Accept and
// Undo Accept off for it. Only the question (Tf2D::mayDropHandEdits) and
// the window's own two unasked leaves make one, in place; it can be neither
// copied, nor moved, nor made on the heap: it cannot be kept in a member or
// outlive the handler that asked. InvalidateResults takes it
// as an rvalue and spends it; the steps it runs are lent it. Whatever drops
// plans takes one, so a drop without the question does not compile.
class PlansMayGo {
public:
    // Only the question can make a key.
    class Key {
        Key() = default;
        friend std::optional<PlansMayGo> Tf2D::mayDropHandEdits(Tf2D::PlansDroppedBy);
        friend PlansMayGo Tf2D::leaveKeepingPlans();
        friend PlansMayGo Tf2D::leaveAtClose();
    };
    PlansMayGo(Key, bool dropsPlans) : m_dropsPlans(dropsPlans) {}
    PlansMayGo(const PlansMayGo&) = delete;
    PlansMayGo(PlansMayGo&&) = delete;
    PlansMayGo& operator=(const PlansMayGo&) = delete;
    PlansMayGo& operator=(PlansMayGo&&) = delete;
    // Never on the heap, where it could outlive the handler that asked.
    static void* operator new(std::size_t) = delete;
    static void* operator new[](std::size_t) = delete;

    // False for a change that keeps the plans on screen (another demand
    // opened): they no longer belong to the data, so Accept and Undo Accept
    // still go, but nothing of the hand's is lost.
    bool dropsPlans() const { return m_dropsPlans; }
    // Spends the leave on the change it was asked for; false when it was
    // spent already, and then it lets nothing more go.
    bool spend() { return !std::exchange(m_spent, true); }

private:
    bool m_dropsPlans = true;
    bool m_spent = false;
};
static_assert(!std::is_copy_constructible_v<PlansMayGo> && !std::is_move_constructible_v<PlansMayGo> &&
                  !std::is_default_constructible_v<PlansMayGo> && !std::is_default_constructible_v<PlansMayGo::Key>,
              "a leave to drop the plans is made by the question alone and lives only where it was asked");
