#pragma once
// Memory that runs out in what the user asked for ends that only: a command, a key, a click, a
// drop or a timer's job ends with a message, a paint ends with the control drawn plain, and the
// program goes on with its documents as they were, so that the user can free memory and save.
// Every such entry of the toolkit passes here (the command gate, the event entries of TopWindow,
// the timers, and the paint of each control); no command needs a guard of its own.
#include <functional>

namespace tk {

class Draw;

// Runs `action`. An allocation that fails in it (std::bad_alloc) ends it: what it built is freed
// as the failure unwinds, the progress windows it opened close, the user is told that there was
// not enough memory and whether nothing was changed or the command ended part-way (a document
// changed before the failure), and false is returned. Nested calls leave the failure to the
// innermost; the message itself, when even it cannot be had, is left out.
bool RunWithinMemory(const std::function<void()>& action);

// A document's content changed (a grid's cells or rows, an editor's text): a command that then
// runs out of memory says it ended part-way instead of that nothing was changed.
void NoteContentChange();

// What the innermost running command has changed so far is what the user asked for before it
// (an edit in progress accepted by the command gate): it does not make the command part-way.
void CountChangesSoFarAsBefore();

// Runs `paint`, a control's own painting, into `w`. An allocation that fails in it ends that
// paint only: the drawing states it left open are closed, what it drew stays (the plain view of
// the control), and false is returned. Unless `told` (the control's last paint failed too), the
// user is told, after the paint.
bool PaintWithinMemory(Draw& w, const std::function<void(Draw&)>& paint, bool told);

} // namespace tk
