#pragma once
// File system nodes that are not regular files, made for the tests of what
// is never read or replaced.

#include <QString>

// Makes a node of the kind ("fifo": a named pipe; "device": a character
// device with the numbers of /dev/null; "folder") at path. False when the
// process may not make it.
bool MakeNode(const QString& kind, const QString& path);
