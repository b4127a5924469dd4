#pragma once
// The bound on a stop: once a stop signal has come, the command has a few
// seconds to cancel its work and clean up; a statement that never returns
// (a frozen server, a host that no longer answers) cannot hold it longer.
// Then the process ends with status 130, and the next run cleans up what it
// left (evaluar's temporary group, scratch folders).

inline constexpr unsigned kSegundosParaDetenerse = 5;

// Starts the watch, once; later calls change nothing. Async-signal-safe: a
// signal handler may call it.
void VigilarCancelacion();

// Ends the watch: the work it bounded has ended.
void TerminarVigilancia();
