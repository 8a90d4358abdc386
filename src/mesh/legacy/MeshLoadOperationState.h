/*
 * The stages of one load; MeshLoader drops Cancelled and Done operations from its queue.
 */
#pragma once

namespace PelkEngine {

enum class MeshLoadOperationState { Unknown = 0, Running = 1, Cancelled = 2, Done = 3 };

} // namespace PelkEngine
