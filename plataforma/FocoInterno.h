#pragma once

// Shared by the edits and the enabling of controls only; the windows never
// include it.

namespace crono::plat {

// While positive, focus moves are Qt's own bookkeeping (a focused control
// being disabled or given its focus back) and run no enter or exit handler.
inline int g_suspensaoDeFoco = 0;

struct SuspenderFoco {
    SuspenderFoco() { ++g_suspensaoDeFoco; }
    ~SuspenderFoco() { --g_suspensaoDeFoco; }
    SuspenderFoco(const SuspenderFoco&) = delete;
    SuspenderFoco& operator=(const SuspenderFoco&) = delete;
};

}  // namespace crono::plat
