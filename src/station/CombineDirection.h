#pragma once
// At the end of a docking the station stands a quarter turn to this side of the yaw that
// points the piece at the camera.
enum class CombineDirection : int { right = 0, left = 1 };
