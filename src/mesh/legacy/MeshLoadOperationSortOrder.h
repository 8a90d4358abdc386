/*
 * The direction of ordering, chosen separately for load priorities and for request times.
 */
#pragma once

namespace PelkEngine {

enum class MeshLoadOperationSortOrder { Descending = 0, Ascending = 1 };

} // namespace PelkEngine
