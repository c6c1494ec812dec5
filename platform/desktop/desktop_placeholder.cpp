// Filled in with the window and sound.
