# Generates the sound clips (assets/Audios/*.wav) and the music (assets/Bgm/bgm.wav) with the
# synth_sounds tool whenever the tool changes or a file is missing. They go into the source tree's
# assets/, the one asset root the game and the tests read. Include this after every target is made.

set(PUZZLE_SOUND_CLIPS
  btn_click dialog_open coin_collect gem_show magic nomove clock score_count gameoverbonus
  bestmerge complete questopen scorebonus pick knock 1010_pop drop_hit drop_merge2 slide_move
  slide_lightning dice_put dice_rotate dice_bombprepare dice_explosion dice_jar_full
  dice_gameover ball_select ball_bottle_show ball_bottle_complete ball_cap_on ball_levelcomplete
  slide_combo_1
  dice_combo_1 dice_combo_2 dice_combo_3 dice_combo_4 dice_combo_5 dice_combo_6 dice_combo_7
  drop_bonus_1 drop_bonus_2 drop_bonus_3 drop_bonus_4)

set(PUZZLE_SOUND_FILES ${CMAKE_SOURCE_DIR}/assets/Bgm/bgm.wav)
foreach(clip ${PUZZLE_SOUND_CLIPS})
  list(APPEND PUZZLE_SOUND_FILES ${CMAKE_SOURCE_DIR}/assets/Audios/${clip}.wav)
endforeach()

add_custom_command(
  OUTPUT ${PUZZLE_SOUND_FILES}
  COMMAND synth_sounds ${CMAKE_SOURCE_DIR}/assets
  DEPENDS synth_sounds
  COMMENT "Synthesising sound clips and music"
  VERBATIM)
add_custom_target(sounds ALL DEPENDS ${PUZZLE_SOUND_FILES})

# The game and every test program may play the clips, so they are made first.
add_dependencies(puzzle-games sounds)
get_property(puzzle_targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
foreach(target ${puzzle_targets})
  if(target MATCHES "_tests$")
    add_dependencies(${target} sounds)
  endif()
endforeach()

# The asset test also runs the tool itself, to show that the files in assets/ are its current output.
if(TARGET audio_assets_tests)
  target_compile_definitions(audio_assets_tests PRIVATE
    PUZZLE_SYNTH_SOUNDS="$<TARGET_FILE:synth_sounds>")
endif()
