#pragma once
// What belongs to the plans on show besides the controller's lists: whether
// the hand has edited them, and the digest of what the run that made them
// read (mainwindow/run_inputs.h). Both go only with the plans: what clears
// them takes the leave the question gave (PlansMayGo, tf2d.h).

#include <QByteArray>

class PlansMayGo;

class Plans {
public:
    bool editedByHand() const { return m_editedByHand; }
    // A hand edit was made into them.
    void markEditedByHand() { m_editedByHand = true; }

    // What a run read, taken before it runs; a hand edit that changes the
    // demand follows it, so the plans and their record stay one.
    void record(QByteArray digest)
    {
        m_inputs = std::move(digest);
        m_stale = false;
    }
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

private:
    void forget()
    {
        m_editedByHand = false;
        m_inputs.clear();
        m_stale = false;
    }
    bool m_editedByHand = false;
    QByteArray m_inputs;
    bool m_stale = false;
};
