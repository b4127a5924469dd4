#pragma once
// The standard streams of a command whose caller closed or filled them. A
// command exits 0 only if what it printed reached its output.

// Gives each closed standard descriptor (0, 1, 2) a descriptor that refuses
// every write (/dev/null opened for reading): no file the command opens, such
// as the database, can take that number and receive the output, and what is
// printed there fails as lost output. Call first thing in main.
void ProtegerDescriptoresEstandar();

// Flushes stdout (C and C++ streams). False, with a message on stderr where
// possible, when any of the command's output could not be written.
bool SalidaCompleta();
