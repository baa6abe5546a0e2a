#pragma once
// Framing values: how far and where the framing camera stands from an object it frames
// (ObjectFillScreen).
struct FillScreenData {
  float margin = 1;   // factor on the object's half-diagonal
  float yoffset = 0;  // along the camera's up axis
  float xoffset = 0;  // along the camera's right axis
  float zoffset = 0;  // added to the camera's distance
};
