#pragma once

namespace Engine {

// None while an operation runs.
enum class AsyncOperationStatus { None = 0, Succeeded = 1, Failed = 2 };

}  // namespace Engine
