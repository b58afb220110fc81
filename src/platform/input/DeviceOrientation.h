#pragma once
// How the device is held, as its motion sensors report it (headless: what the driver or a
// test set). The first five values match ScreenOrientation's.
enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};
