// Drop numbers constants: board size, falling speed, revive and offer prices, bonus figures and the
// block colour of each power.
#pragma once

#include <array>
#include <cstdint>

struct Drop2048Config {
  static constexpr float BLOCK_SIZE = 186.f;
  static constexpr int ROW_COUNT = 6;
  static constexpr int COL_COUNT = 5;
  // The top row: a block resting there when the board is stable ends the game.
  static constexpr int TOP_ROW = ROW_COUNT - 1;

  static constexpr float SPEED_BASE = 50.f;
  static constexpr float SPEED_MAX = 100.f;
  static constexpr float SPEED_UP_GAP = 45.f;
  static constexpr float SPEED_UP_STEP = 5.f;

  static constexpr int REVIVE_TIME = 4;
  static constexpr int PRICE_REVIVE_BASE = 50;
  // A revive clears this row and every row above it.
  static constexpr int REVIVE_CLEAR_FROM_ROW = 3;

  static constexpr int PRICE_SHOW_NEXT = 75;
  static constexpr int SHOW_NEXT_SECONDS = 1200;

  static constexpr int SCORE_REWARD_POWER = 9;
  static constexpr int SCORE_REWARD_BASE = 80;
  static constexpr int SCORE_REWARD_STEP = 40;

  // Block colour by power (0xRRGGBB): entry power - 1; every power from 15 up shares the last.
  static constexpr std::array<uint32_t, 15> COLOR_LIST = {
      0x8C80FB, 0x29A7D2, 0x41A480, 0xC153E4, 0xE69538, 0xFC6969, 0xAD54F6, 0x2497E7,
      0xD15AB8, 0x3C8AB8, 0xA14EEE, 0xE06F4B, 0xA26F6E, 0x54A4A3, 0xDC9B40};
};
