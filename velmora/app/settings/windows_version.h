// The system the game reports it runs on: a fixed build that counts as old, so that sounds are
// streamed and sound effects play.
#pragma once

namespace WindowsVersion {

constexpr int kMajor = 5;
constexpr int kMinor = 1;
constexpr int kBuild = 2600;
// The first build that counts as new.
constexpr int kNewBuild = 6000;
constexpr bool kOld = kBuild < kNewBuild;

}  // namespace WindowsVersion
