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

#include <functional>
#include <string>

// Before a catalog editor opens over `file`: true when its write plan
// (platform/write_plan.h) says it may be written; otherwise the refusal is
// said (the file and why, or where its link leads) and false.
bool CatalogFileMayBeWritten(const std::u16string& file);

// While it lives, an OK of `editor` that the editor's own checks let
// through runs `save` before the editor closes: false (the save has said
// why) keeps the editor open with what was typed.
class SaveAtOk {
public:
    SaveAtOk(gui::Form& editor, std::function<bool()> save);
    ~SaveAtOk();
    SaveAtOk(const SaveAtOk&) = delete;
    SaveAtOk& operator=(const SaveAtOk&) = delete;

private:
    gui::Form& m_editor;
    std::function<void(gui::CloseAction&)> m_ownClose;
};
