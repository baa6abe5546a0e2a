#pragma once
// The station's lines in the engine log.
inline constexpr const char* kStillPlaying = "合并部件动画还未播放完";
inline constexpr const char* kDockingStarts = "开始合并动画";
inline constexpr const char* kTasksRead = "读取任务json完成";
inline constexpr const char* kBadTaskName = "任务名称格式不对 ";
inline constexpr const char* kBoundsNotSet = "bounds not set!";
