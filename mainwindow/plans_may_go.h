#pragma once
// Included by tf2d.h after the window's class, whose question alone makes
// this leave.

#include "mainwindow/tf2d.h"

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

// Leave to drop the plans for one change of data, or to switch Accept and
// Undo Accept off for it. Only the question (Tf2D::ifPlansMayGo) and the
// window's own two unasked leaves make one, as a local, and lend it to the
// change they run: it can be neither copied, nor moved, nor made on the
// heap, nor destroyed elsewhere, nor have its address taken, so nothing
// can keep it past that change. InvalidateResults takes it as an rvalue and
// spends it; the steps it runs are lent it. Whatever drops plans takes one,
// so a drop without the question does not compile.
class PlansMayGo {
public:
    // Only the makers can make a key.
    class Key {
        Key() = default;
        friend bool Tf2D::ifPlansMayGo(const std::function<void(PlansMayGo&&)>&, Tf2D::PlansDroppedBy);
        friend void Tf2D::withLeaveKeepingPlans(const std::function<void(PlansMayGo&&)>&);
        friend void Tf2D::withLeaveAtClose(const std::function<void(PlansMayGo&&)>&);
    };
    PlansMayGo(const PlansMayGo&) = delete;
    PlansMayGo(PlansMayGo&&) = delete;
    PlansMayGo& operator=(const PlansMayGo&) = delete;
    PlansMayGo& operator=(PlansMayGo&&) = delete;
    // Never on the heap, where it could outlive the change it was made for.
    static void* operator new(std::size_t) = delete;
    static void* operator new[](std::size_t) = delete;
    // Nor pointed at: a pointer kept would outlive it.
    PlansMayGo* operator&() = delete;
    const PlansMayGo* operator&() const = delete;

    // False for a change that keeps the plans on screen (another demand
    // opened): they no longer belong to the data, so Accept and Undo Accept
    // still go, but nothing of the hand's is lost.
    bool dropsPlans() const { return m_dropsPlans; }
    // Spends the leave on the change it was asked for; false when it was
    // spent already, and then it lets nothing more go.
    bool spend() { return !std::exchange(m_spent, true); }

private:
    // Made and ended by the makers alone, each around the one change it runs.
    PlansMayGo(Key, bool dropsPlans) : m_dropsPlans(dropsPlans) {}
    ~PlansMayGo() = default;
    friend bool Tf2D::ifPlansMayGo(const std::function<void(PlansMayGo&&)>&, Tf2D::PlansDroppedBy);
    friend void Tf2D::withLeaveKeepingPlans(const std::function<void(PlansMayGo&&)>&);
    friend void Tf2D::withLeaveAtClose(const std::function<void(PlansMayGo&&)>&);

    bool m_dropsPlans = true;
    bool m_spent = false;
};
static_assert(!std::is_copy_constructible_v<PlansMayGo> && !std::is_move_constructible_v<PlansMayGo> &&
                  !std::is_default_constructible_v<PlansMayGo> && !std::is_default_constructible_v<PlansMayGo::Key> &&
                  !std::is_destructible_v<PlansMayGo>,
              "a leave to drop the plans is made by the question alone and lives only where it was asked");
