#pragma once
// The plans on show: the controller's lists, whether the hand has edited
// them, the digest of what the run that made them read
// (mainwindow/run_inputs.h), and whether Accept and Undo Accept are offered.
// This object alone makes the controller's leave to change its lists
// (PlansKey), so every drop or replacement of plans goes through here, and
// those take the leave the question gave (PlansMayGo, plans_may_go.h); so
// does switching Accept or Undo Accept off for a change of data.

#include "control/plans_key.h"
#include "model/run_outcome.h"

#include <QByteArray>

#include <functional>
#include <vector>

class PlansMayGo;
class Solution2D;
class TLista;
class TSimpleExtraComponentsList;
class _cutting_software_2d;
struct StatisticsGrids1D;

class Plans {
public:
    bool editedByHand() const { return m_editedByHand; }
    // A hand edit was made into them.
    void markEditedByHand() { m_editedByHand = true; }

    // A hand edit that changes the demand follows the record of what the
    // run read (run, below), so the plans and their record stay one.
    void follow(QByteArray digest)
    {
        if (checked())
            m_inputs = std::move(digest);
    }
    // False while there is nothing to check against: no plans of a run, or
    // plans kept at the person's word that the data no longer matches.
    bool checked() const { return !m_inputs.isEmpty() && !m_stale; }
    bool madeFrom(const QByteArray& digest) const { return !checked() || m_inputs == digest; }
    // Kept on screen although the data changed under them: shown, never
    // accepted, and not asked about again.
    void keepOutdated(const PlansMayGo&) { m_stale = true; }
    // A run that made no plan: nothing to check.
    void noPlans(const PlansMayGo&) { forget(); }

    // The plans go: their flag and their record with them.
    void dropped(const PlansMayGo&) { forget(); }

    // --- Accept and Undo Accept: whether each is offered, shown on the
    // window's controls through the two views it hands over once, built.
    using OfferView = std::function<void(bool offered)>;
    void showOffersOn(OfferView accept, OfferView undoAccept);
    bool acceptOffered() const { return m_acceptOffered; }
    bool undoAcceptOffered() const { return m_undoOffered; }
    // Shown again as they stand, over whatever a control was set to.
    void showOffers() const;
    // Off for a change of data, with its leave.
    void withdrawAccept(const PlansMayGo&) { offerAccept(false); }
    void withdrawUndoAccept(const PlansMayGo&) { offerUndo(false); }
    // An Accept went through (or an undo that could not be written left it
    // standing): its plans are in the stock, and it may be undone.
    void accepted()
    {
        offerAccept(false);
        offerUndo(true);
    }
    // An Accept that wrote nothing leaves nothing to undo.
    void acceptNotMade() { offerUndo(false); }
    // Undo Accept under way: not offered again while it writes.
    void undoing() { offerUndo(false); }
    // Undone: the plans are back as before the accept, and may be accepted
    // again when `plansBack` (plans of a run, not of a file).
    void undone(bool plansBack)
    {
        offerUndo(false);
        offerAccept(plansBack);
    }

    // --- The controller's lists (plans.cpp).
    // A run replaces whatever plans the lists hold. What it reads is
    // recorded here, from the controller's own input, before it runs; plans
    // it made are offered to Accept. Nothing else records or offers.
    TError_ce run(_cutting_software_2d& engine, const PlansMayGo& go, std::function<void()> progress);
    // Every plan of both lists, with the flag and the record.
    void drop(_cutting_software_2d& engine, const PlansMayGo& go);
    void dropSheets(_cutting_software_2d& engine, const PlansMayGo& go);
    void dropBars(_cutting_software_2d& engine, const PlansMayGo& go);
    // Plans read from a file go, in order, into lists the loading emptied
    // under its own leave; a list that still holds plans keeps them first.
    void adopt(_cutting_software_2d& engine, TLista& sheets, TLista& bars, const PlansMayGo& go);
    // Equal sheet plans counted as one, or each on its own: the same plans,
    // regrouped. True when the lists changed. Members, not statics: only
    // the holder of the plans (the window, privately) reaches them.
    bool regroup(_cutting_software_2d& engine, bool grouped);
    // The 1D statistics merge equal bar plans before they count them.
    void fillStatistics1D(const StatisticsGrids1D& grids, _cutting_software_2d& engine, bool groupIdenticalParts);

    // The sheet plan at `index` of the controller's list, for the window's
    // hand edits, which change a plan in place and never the lists; null
    // outside the list.
    Solution2D* sheetToEdit(_cutting_software_2d& engine, int index) const;

    // While it lives, the controller holds only the plans an Accept takes:
    // one sheet plan (with no bar plans and no extra components of the
    // demand), or every plan but the sheet plans emptied by hand, which cut
    // nothing. Then every plan goes back in its place.
    class AcceptedOnly {
    public:
        AcceptedOnly(_cutting_software_2d& engine, Solution2D* plan);
        ~AcceptedOnly();
        AcceptedOnly(const AcceptedOnly&) = delete;
        AcceptedOnly& operator=(const AcceptedOnly&) = delete;

    private:
        _cutting_software_2d& m_engine;
        bool m_active = false;
        std::vector<void*> m_sheets;
        std::vector<void*> m_bars;
        TSimpleExtraComponentsList* m_components = nullptr;
    };

private:
    static PlansKey key() { return {}; }
    void forget()
    {
        m_editedByHand = false;
        m_inputs.clear();
        m_stale = false;
    }
    void offerAccept(bool offered);
    void offerUndo(bool offered);
    bool m_editedByHand = false;
    QByteArray m_inputs;
    bool m_stale = false;
    bool m_acceptOffered = false;
    bool m_undoOffered = false;
    OfferView m_acceptView;
    OfferView m_undoView;
};
