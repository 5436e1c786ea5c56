// A key held down is one press: the X server is asked to send its repeats as presses alone.
#pragma once

// On X11, tells the server to leave out the release it puts before every repeat of a held key, for this
// program's connection only. True where the server agreed; elsewhere (Wayland, offscreen) there is nothing to ask.
bool askForHeldKeysWithoutRepeatReleases();
