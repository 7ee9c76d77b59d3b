#pragma once
// What a catalog editor does about the file its OK writes: the materials,
// the edge bands, the extra-components library and the products. An editor
// over a file this person may not write is refused before it opens, with
// the file layer's reason, so that nothing is typed for nothing; and an OK
// whose save is refused or fails all the same (the file made read-only
// meanwhile, a full drive) keeps the editor open with everything typed, so
// that nothing is dropped without a word: OK tries again, Cancel leaves it
// knowingly.

#include "platform/gui/form.h"

#include <QStringList>

#include <functional>
#include <string>

// Before a catalog editor opens over `file`: true when its write plan
// (platform/write_plan.h) says it may be written; otherwise the refusal is
// said (the file and why, or where its link leads) and false.
bool CatalogFileMayBeWritten(const std::u16string& file);

// While it lives, an OK of `editor` that the editor's own checks let
// through runs `save` before the editor closes: false (the save has said
// why) keeps the editor open with what was typed. `unsaved`, where the
// editor can tell, names the entries it holds that its file does not (a
// name typed or changed), for saying them when nobody could save them.
class SaveAtOk {
public:
    SaveAtOk(gui::Form& editor, std::function<bool()> save, std::function<QStringList()> unsaved = {});
    ~SaveAtOk();
    SaveAtOk(const SaveAtOk&) = delete;
    SaveAtOk& operator=(const SaveAtOk&) = delete;

    gui::Form& editor() const { return m_editor; }
    QStringList unsaved() const { return m_unsaved ? m_unsaved() : QStringList(); }
    // Whether the session's end has pressed its OK already.
    bool triedAtEnd() const { return m_triedAtEnd; }
    void markTriedAtEnd() const { m_triedAtEnd = true; }

private:
    gui::Form& m_editor;
    std::function<void(gui::CloseAction&)> m_ownClose;
    std::function<QStringList()> m_unsaved;
    mutable bool m_triedAtEnd = false;
};

// The session ends with a catalog editor showing, and nobody is there to
// press its OK or Cancel: what it holds is taken as its own OK takes it (the
// cell being typed in, the editor's checks, the save and its copy), with
// nothing asked: a question is left unanswered, and a message is only
// noted. Once per showing, and only while no box stands over it (that box
// goes first, as the session's end takes boxes away).
enum class CatalogEditorAtEnd {
    NoneUp,   // none showing, one under a box, or one tried already
    Taken,    // its OK closed it, the catalog saved
    NotTaken, // it stays (a check refused, the save failed or was refused)
};
// NotTaken: `notTaken` says what it held that no file holds, as
// "<editor's caption>: <entry>, <entry>", or its caption alone where it
// cannot tell. `said`: what its OK said on the way.
CatalogEditorAtEnd TakeShowingCatalogEditor(QString& notTaken, QStringList& said);
