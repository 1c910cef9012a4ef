#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "Platform/Graphics/Sprite.h"
#include "Platform/Localization/Localization.h"

namespace App::Data {

// The app's localized terms. Each key has an accessor that reads the current translation, so a
// screen that refreshes after a change of language shows the new text.
class LocalizedTerms {
  public:
    LocalizedTerms() = delete;

    static constexpr const char* App_Name = "App_Name";
    static constexpr const char* btn_quit = "btn_quit";
    static constexpr const char* btn_restart = "btn_restart";
    static constexpr const char* btn_resume = "btn_resume";
    static constexpr const char* btn_resume_gameend = "btn_resume_gameend";
    static constexpr const char* img_btn_settings = "img_btn_settings";
    static constexpr const char* img_btn_start = "img_btn_start";
    static constexpr const char* img_btn_start_pressed = "img_btn_start_pressed";
    static constexpr const char* img_game_title = "img_game_title";
    static constexpr const char* img_result_draw = "img_result_draw";
    static constexpr const char* img_result_lose = "img_result_lose";
    static constexpr const char* img_result_win = "img_result_win";
    static constexpr const char* label_off = "label_off";
    static constexpr const char* label_on = "label_on";
    static constexpr const char* label_settings = "label_settings";
    static constexpr const char* msg_loading = "msg_loading";
    static constexpr std::array<const char*, 6> setting_computer_level{
        "setting_computer_level_0", "setting_computer_level_1", "setting_computer_level_2",
        "setting_computer_level_3", "setting_computer_level_4", "setting_computer_level_5"};
    // A computer level's measured strength, shown under its name: "{}" is the rating.
    static constexpr const char* setting_computer_level_strength = "setting_computer_level_strength";
    static constexpr const char* setting_game_mode_vs_computer = "setting_game_mode_vs_computer";
    static constexpr const char* setting_game_mode_vs_human = "setting_game_mode_vs_human";
    static constexpr const char* setting_sound = "setting_sound";
    static constexpr const char* setting_team_type_black = "setting_team_type_black";
    static constexpr const char* setting_team_type_red = "setting_team_type_red";
    static constexpr const char* setting_time_limit = "setting_time_limit";

    // Texts of the screens beyond the terms above.
    static constexpr const char* btn_done = "btn_done";
    static constexpr const char* btn_privacy_options = "btn_privacy_options";
    static constexpr const char* label_paused = "label_paused";
    static constexpr const char* label_game_over = "label_game_over";
    static constexpr std::array<const char*, 4> setting_time_option{"setting_time_none", "setting_time_30",
                                                                    "setting_time_20", "setting_time_10"};
    // The words drawn into the localized sprites.
    static constexpr const char* art_start = "art_start";
    static constexpr const char* art_settings = "art_settings";
    static constexpr const char* art_title = "art_title";
    static constexpr const char* art_subtitle = "art_subtitle";
    static constexpr const char* art_win = "art_win";
    static constexpr const char* art_lose = "art_lose";
    static constexpr const char* art_draw = "art_draw";

    // The game screen's aids (hint, save, review, resume) and the list of saved games. "{}" in a
    // text stands for a value (Filled).
    static constexpr const char* btn_hint = "btn_hint";
    static constexpr const char* btn_save = "btn_save";
    static constexpr const char* btn_continue = "btn_continue";
    static constexpr const char* btn_new_game = "btn_new_game";
    static constexpr const char* btn_close = "btn_close";
    static constexpr const char* msg_resume_question = "msg_resume_question";
    static constexpr const char* msg_saved = "msg_saved";
    static constexpr const char* msg_save_failed = "msg_save_failed";
    static constexpr const char* msg_resume_failed = "msg_resume_failed";
    static constexpr const char* label_saved_games = "label_saved_games";
    static constexpr const char* msg_no_saved_games = "msg_no_saved_games";
    static constexpr const char* msg_record_unreadable = "msg_record_unreadable";
    static constexpr const char* label_players = "label_players";
    static constexpr const char* label_move_count = "label_move_count";
    static constexpr const char* label_clocks = "label_clocks";
    static constexpr const char* result_red_wins = "result_red_wins";
    static constexpr const char* result_black_wins = "result_black_wins";
    static constexpr const char* result_draw = "result_draw";
    static constexpr const char* result_unfinished = "result_unfinished";
    // A count of one move, beside label_move_count for any other number.
    static constexpr const char* label_move_count_one = "label_move_count_one";
    static constexpr const char* btn_delete = "btn_delete";
    static constexpr const char* btn_play_on = "btn_play_on";
    static constexpr const char* btn_keep = "btn_keep";
    static constexpr const char* btn_leave = "btn_leave";
    static constexpr const char* btn_stay = "btn_stay";
    static constexpr const char* btn_quit_app = "btn_quit_app";
    static constexpr const char* confirm_leave_title = "confirm_leave_title";
    static constexpr const char* confirm_leave_message = "confirm_leave_message";
    static constexpr const char* confirm_quit_title = "confirm_quit_title";
    static constexpr const char* confirm_quit_message = "confirm_quit_message";
    static constexpr const char* confirm_delete_title = "confirm_delete_title";
    static constexpr const char* msg_already_saved = "msg_already_saved";
    // The hint's search ended with no move to show.
    static constexpr const char* msg_no_hint = "msg_no_hint";
    // The players' names as the app shows them, from the record's kind of player.
    static constexpr const char* name_you = "name_you";
    static constexpr const char* name_human = "name_human";
    static constexpr const char* name_chuhe_level = "name_chuhe_level";
    // The move list's notation switch.
    static constexpr const char* label_notation_chinese = "label_notation_chinese";
    static constexpr const char* label_notation_traditional = "label_notation_traditional";
    static constexpr const char* label_notation_coordinates = "label_notation_coordinates";
    // What the number under a computer level is, said once on the settings screen.
    static constexpr const char* setting_rating_note = "setting_rating_note";

    // The game screen's cues: side labels, the thinking cue, refused moves, whose turn it is, and
    // the result line of a finished game. "{}" as above.
    static constexpr const char* hud_you = "hud_you";
    static constexpr const char* hud_computer = "hud_computer";
    // A computer seat with its colour: "Chuhe level {} ({})".
    static constexpr const char* hud_computer_side = "hud_computer_side";
    static constexpr const char* hud_thinking = "hud_thinking";
    static constexpr const char* hud_black_first = "hud_black_first";
    static constexpr const char* hud_to_move = "hud_to_move";
    static constexpr const char* hud_refused_check = "hud_refused_check";
    static constexpr const char* hud_refused_face = "hud_refused_face";
    static constexpr const char* hud_refused_piece = "hud_refused_piece";
    // Piece names by kind in the order r, n, b, a, k, c, p; Chinese names differ by colour.
    static constexpr std::array<const char*, 7> hud_piece_red{
        "hud_piece_red_r", "hud_piece_red_n", "hud_piece_red_b", "hud_piece_red_a",
        "hud_piece_red_k", "hud_piece_red_c", "hud_piece_red_p"};
    static constexpr std::array<const char*, 7> hud_piece_black{
        "hud_piece_black_r", "hud_piece_black_n", "hud_piece_black_b", "hud_piece_black_a",
        "hud_piece_black_k", "hud_piece_black_c", "hud_piece_black_p"};
    static constexpr const char* result_line_checkmate = "result_line_checkmate";
    static constexpr const char* result_line_you_won_checkmate = "result_line_you_won_checkmate";
    static constexpr const char* result_line_you_lost_checkmate = "result_line_you_lost_checkmate";
    static constexpr const char* result_line_stalemate = "result_line_stalemate";
    static constexpr const char* result_line_you_won_stalemate = "result_line_you_won_stalemate";
    static constexpr const char* result_line_you_lost_stalemate = "result_line_you_lost_stalemate";
    static constexpr const char* result_line_time = "result_line_time";
    static constexpr const char* result_line_you_won_time = "result_line_you_won_time";
    static constexpr const char* result_line_you_lost_time = "result_line_you_lost_time";
    static constexpr const char* result_line_perpetual_check = "result_line_perpetual_check";
    static constexpr const char* result_line_you_lost_perpetual_check =
        "result_line_you_lost_perpetual_check";
    static constexpr const char* result_line_perpetual_chase = "result_line_perpetual_chase";
    static constexpr const char* result_line_you_lost_perpetual_chase =
        "result_line_you_lost_perpetual_chase";
    static constexpr const char* result_line_perpetual = "result_line_perpetual";
    static constexpr const char* result_line_you_lost_perpetual = "result_line_you_lost_perpetual";
    static constexpr const char* result_line_draw_repetition = "result_line_draw_repetition";
    static constexpr const char* result_line_draw_material = "result_line_draw_material";
    static constexpr const char* result_line_draw_moves = "result_line_draw_moves";
    static constexpr const char* label_saved = "label_saved";

    static std::string Text(const char* term) { return Platform::Localization::GetText(term); }
    // The text with each "{}" replaced by the next value, in order; placeholders beyond the values
    // stay as they are (a translation is data, never a format string that could throw).
    static std::string Filled(const char* term, std::initializer_list<std::string> values) {
        std::string text = Text(term);
        std::size_t from = 0;
        for (const std::string& value : values) {
            const std::size_t at = text.find("{}", from);
            if (at == std::string::npos) {
                break;
            }
            text.replace(at, 2, value);
            from = at + value.size();
        }
        return text;
    }
    static std::shared_ptr<Platform::Sprite> Sprite(const char* term) {
        return Platform::Localization::GetSprite(term);
    }

    // "1 move", "28 moves": counted as the move list numbers them.
    static std::string MoveCount(std::size_t moves) {
        return moves == 1 ? Text(label_move_count_one) : Filled(label_move_count, {std::to_string(moves)});
    }

    static std::string AppName() { return Text(App_Name); }
    static std::string BtnQuit() { return Text(btn_quit); }
    static std::string BtnRestart() { return Text(btn_restart); }
    static std::string BtnResume() { return Text(btn_resume); }
    static std::string BtnResumeGameEnd() { return Text(btn_resume_gameend); }
    static std::shared_ptr<Platform::Sprite> ImgBtnSettings() { return Sprite(img_btn_settings); }
    static std::shared_ptr<Platform::Sprite> ImgBtnStart() { return Sprite(img_btn_start); }
    static std::shared_ptr<Platform::Sprite> ImgBtnStartPressed() { return Sprite(img_btn_start_pressed); }
    static std::shared_ptr<Platform::Sprite> ImgGameTitle() { return Sprite(img_game_title); }
    static std::shared_ptr<Platform::Sprite> ImgResultDraw() { return Sprite(img_result_draw); }
    static std::shared_ptr<Platform::Sprite> ImgResultLose() { return Sprite(img_result_lose); }
    static std::shared_ptr<Platform::Sprite> ImgResultWin() { return Sprite(img_result_win); }
    static std::string LabelOff() { return Text(label_off); }
    static std::string LabelOn() { return Text(label_on); }
    static std::string LabelSettings() { return Text(label_settings); }
    static std::string MsgLoading() { return Text(msg_loading); }
    static std::string SettingComputerLevel(std::size_t level) {
        return Text(setting_computer_level.at(level));
    }
    // The translation is data: a text without "{}" is shown as it is.
    static std::string SettingComputerLevelStrength(std::int32_t rating) {
        std::string text = Text(setting_computer_level_strength);
        if (const std::size_t at = text.find("{}"); at != std::string::npos) {
            text.replace(at, 2, std::to_string(rating));
        }
        return text;
    }
    static std::string SettingGameModeVsComputer() { return Text(setting_game_mode_vs_computer); }
    static std::string SettingGameModeVsHuman() { return Text(setting_game_mode_vs_human); }
    static std::string SettingSound() { return Text(setting_sound); }
    static std::string SettingTeamTypeBlack() { return Text(setting_team_type_black); }
    static std::string SettingTeamTypeRed() { return Text(setting_team_type_red); }
    static std::string SettingTimeLimit() { return Text(setting_time_limit); }
};

}  // namespace App::Data
