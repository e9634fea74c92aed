#!/usr/bin/env python3
"""Writes the talk scripts, the ending pages and the player parameters file
into data/, byte for byte: Shift-JIS (CP932) with CR LF line ends.

Usage: gen_text.py [repository root]   (default: two folders up from here)

The generated files are committed; the build does not run this.

Talk lines: (speaker, expression, text). The message window shows 16
full-width characters a line and breaks after byte 32, so a text longer than
that is written "first|second": the first part is padded with full-width
spaces to exactly 16 characters, so the break falls where the line means it to.
The whole text stays within 62 bytes (31 characters).

Faces (speaker: expression -> picture, mood), as the pictures are drawn:
  0 heroine Lise:   0 calm, 1 happy, 2 surprised, 3 determined, 4 uneasy,
                    5 sad, 6 embarrassed, 7 smug, 8 shouting, 9 exhausted
  1 Garrod:         0 briefing, 1 laughing, 2 startled, 3 stern, 4 worried,
                    5 grave, 6 shouting, 7 relieved
  2 Vesna:          1 cold, 2 smirk, 3 fury, 4 laugh, 5 shocked, 6 defeated,
                    7 gentle
  3 the voice:      0 hooded, 1 the hood lifting
"""

import os
import sys

LIFE, GARROD, VESNA, VOICE = 0, 1, 2, 3
FACES = {LIFE: range(0, 10), GARROD: range(0, 8), VESNA: range(1, 8), VOICE: range(0, 2)}
HALF = 16          # full-width characters on one line of the message window
TEXT_MAX = 62      # bytes of one talk text
ENDING_MAX = 72    # bytes of one ending line: 36 characters across the screen

TALKS = {
    # Before the first boss: the mercenary gunship blocks the way.
    "1-1": [
        (LIFE, 8, "そこの大型機、止まりなさい！|外縁の島を襲ったのはあなたね"),
        (GARROD, 0, "ほう、巡空隊の嬢ちゃんか。|一人で追ってくるとはな"),
        (LIFE, 3, "エルヴァの空で勝手はさせない。|名前と目的を言いなさい！"),
        (GARROD, 1, "俺はガロッド、ただの雇われだ。|目的なら雇い主に聞きな"),
        (LIFE, 2, "雇い主……？"),
        (GARROD, 0, "雲の底に眠る『クェンマーク』を|起こしたいんだとさ"),
        (LIFE, 4, "群島を空に繋ぎ止めている|あの古い錨を……？"),
        (VOICE, 0, "ガロッド、しゃべりすぎ。|その子はここで止めて"),
        (LIFE, 4, "今の声、どこかで……"),
        (GARROD, 6, "聞いての通りだ。悪いが|ここで落ちてもらうぜ！"),
        (LIFE, 3, "上等よ。押し通る！"),
    ],
    # After the first boss.
    "1-2": [
        (GARROD, 5, "ぐっ……まさか鉄鷲が|小娘一人に落とされるとはな"),
        (LIFE, 3, "答えて。雇い主はどこにいるの？"),
        (GARROD, 7, "要塞の巨大な頭を越えた先だ。|せいぜい気をつけな、嬢ちゃん"),
    ],
    # After the second boss: the great head falls silent.
    "2-1": [
        (VOICE, 1, "その頭を砕くなんてね。|奥で待ってる、リセ"),
    ],
    # Before the third boss: the voice shows her face.
    "3-1": [
        (VESNA, 2, "やっと来たね、リセ。|待ちくたびれちゃった"),
        (LIFE, 2, "ヴェスナ……！|あの声、やっぱりあなただったの"),
        (VESNA, 7, "一年ぶりだね。|相変わらず真っすぐな飛び方"),
        (LIFE, 8, "どうして群島を襲ったの！|クェンマークで何をする気！"),
        (VESNA, 1, "錨はもう限界なの。|あと数年で群島は雲に沈む"),
        (LIFE, 4, "そんな話、聞いたこともない……"),
        (VESNA, 3, "評議会が隠してるからね。|だから私が、核を継ぐ"),
        (LIFE, 3, "それで誰かを傷つけるなら|私が止める！"),
        (VESNA, 2, "なら止めてみせて。|昔みたいに、その剣でね"),
        (LIFE, 8, "……いくよ、ヴェスナ！"),
    ],
    # After the third boss when no ending is due: she gets away.
    "3-2": [
        (VESNA, 6, "……っ。強くなったね、リセ"),
        (LIFE, 0, "もう終わり。|一緒に帰ろう、ヴェスナ"),
        (VESNA, 1, "帰る？|沈んでいく島へ？"),
        (LIFE, 3, "錨のことが本当なら|みんなで方法を探せばいい"),
        (VESNA, 6, "探したよ。一年かけて、一人で。"),
        (VESNA, 1, "答えは、この星の海の奥に|眠る核だけだった"),
        (LIFE, 2, "この海の奥……？|クェンマークの本体が？"),
        (VESNA, 1, "クェンマークは錨じゃない。|群島を運ぶための船なの"),
        (LIFE, 2, "船……？|じゃあ、群島は最初から……"),
        (VESNA, 7, "そう。ずっと昔の旅の途中"),
        (VESNA, 2, "続きは、あなたが本当に|追いついてこられたらね"),
        (LIFE, 8, "待って！　ヴェスナ！"),
        (VOICE, 1, "核があなたを呼ぶ日まで。|またね、リセ"),
        (LIFE, 5, "……また、行っちゃった"),
        (LIFE, 5, "一年前と同じ。|私はまた、背中を見てるだけ"),
        (LIFE, 3, "でも、今度は見失わない"),
        (LIFE, 3, "星の海でも、どこへでも。|必ず追いつく"),
        (LIFE, 1, "待っててね、ヴェスナ"),
    ],
}

# Lines the game plays of each talk.
TALK_LINES = {"1-1": 11, "1-2": 3, "2-1": 1, "3-1": 10, "3-2": 18}

ENDINGS = {
    # A: the third fight won, but she flies off into the star sea.
    "A": [
        ["ヴェスナの機影は、星の海の奥へ消えていった。",
         "追おうとしたリセの翼は、もう限界だった。",
         "静まり返った要塞の奥で、",
         "クェンマークの核だけが、低く脈打ち続けていた。"],
        ["夕暮れの空を、リセは一人で戻った。",
         "巡空隊の仲間たちが、港で手を振っている。",
         "「外縁の島は守られました」",
         "報告を聞いた評議会は、それ以上なにも言わなかった。"],
        ["錨はもう限界――ヴェスナの言葉を確かめるため、",
         "リセは群島じゅうの古い書庫を飛び回った。",
         "色あせた海図に描かれていたのは、群島を乗せた巨大な船と、",
         "空のさらに上、星の海へ続く一本の航路だった。"],
        ["「嬢ちゃん、まだあの女を追う気か」",
         "修理を終えた鉄鷲から、ガロッドが顔を出す。",
         "「当たり前でしょ」",
         "「なら、腕のいい操縦士が一人いるぜ。安くしとく」"],
        ["夜明けの空へ、リセは今日も飛び立つ。",
         "あの空のずっと上で、ヴェスナは今も一人で飛んでいる。",
         "「待ってて。次は、必ず追いつくから」",
         "―― ＥＮＤＩＮＧ　Ａ　「残された航路」 ――"],
    ],
    # B: the extra fight won on Normal. Its first page shares A's last picture.
    "B": [
        ["群島に、いつもと同じ朝が来た。",
         "その空の上で、誰も知らない戦いが終わっていた。",
         "星の海の果てで、クェンマークの核と一つになりかけた少女と、",
         "その手をつかんで離さなかった、もう一人の少女の戦いが。"],
        ["核の光が砕け散った瞬間、ヴェスナの体は宙に投げ出された。",
         "リセは迷わず飛び込み、落ちていくその手をつかんだ。",
         "「……ばか。ほんとに、追いついてきちゃった」",
         "力を失った核は、静かな眠りについた。"],
        ["ヴェスナは評議会に捕らえられ、錨の真実が明かされた。",
         "クェンマークは錨ではなく、群島を運んできた古い船だったこと。",
         "眠りにつく前、核が錨に最後の力を注いでいたこと。",
         "群島が空にいられるのは、あと百年ほどだということ。"],
        ["「百年あれば、方法はきっと見つかる」",
         "夕暮れの塔へ飛んでは、リセは小窓ごしに話しかけた。",
         "「あなたって昔からそう。根拠もなく前向き」",
         "「根拠ならあるよ。今度は二人で探すんだから」"],
        ["ある日、ヴェスナがぽつりと言った。",
         "「……あの時、つかんでくれてありがとう」",
         "「い、今さら何よ。照れるじゃない」",
         "星の海への航路は、ガロッドの調査隊が書き足し始めていた。"],
        ["一年後。塔を出たヴェスナを、リセは港で待っていた。",
         "「おかえり、ヴェスナ」",
         "「……ただいま、リセ」",
         "―― ＥＮＤＩＮＧ　Ｂ　「おかえり」 ――"],
    ],
    # C: the extra fight won on Hard.
    "C": [
        ["砕けた核の奥から、澄んだ声が響いた。",
         "――よくぞ、我が試しを越えた。",
         "それは、クェンマークそのものの声だった。",
         "核はずっと、錨を継ぐにふさわしい者を待っていた。"],
        ["「試し……？　じゃあ、私がしてきたことは……」",
         "呆然とするヴェスナに、声は告げた。",
         "――汝一人では足りぬ。汝を止めた者と、二人で継げ。",
         "リセとヴェスナは、顔を見合わせた。"],
        ["二人が核に触れると、錨は再び力を取り戻した。",
         "沈みかけていた群島が、ゆっくりと高度を上げていく。",
         "評議会が隠し続けた終わりの日は、",
         "誰にも知られないまま、遠い未来へ退いた。"],
        ["ヴェスナは、襲った島々を一つずつ訪ねて頭を下げた。",
         "隣には、いつもリセがいた。",
         "許さない人もいた。それでも二人は通い続けた。",
         "ガロッドは「律儀なこった」と、荷運びを手伝った。"],
        ["今、二人は巡空隊の制服で並んで飛んでいる。",
         "錨の守り手であることは、まだ二人だけの秘密だ。",
         "「ねえリセ、星の海の向こうには何があると思う？」",
         "「いつか見に行こう。今度は、最初から二人で」",
         "―― ＥＮＤＩＮＧ　Ｃ　「二人の錨」 ――"],
    ],
    # D: a victory on Maniacs.
    "D": [
        ["決着は、あまりにも鮮やかだった。",
         "星の海を裂いたリセの一閃に、",
         "ヴェスナはしばらく言葉を失い、そして笑い出した。",
         "「……参った。完敗だよ、リセ」"],
        ["その光景を、クェンマークの核は見ていた。",
         "――これほどの翼を持つ者がいるのなら。",
         "眠りかけていた古い船は、ゆっくりと目を開けた。",
         "群島を運ぶ旅は、まだ終わっていなかったのだ。"],
        ["核は二人に、すべての航路を示した。",
         "遥かな昔、群島の祖先が後にした星のこと。",
         "そして、まだ誰も知らない新しい空のこと。",
         "錨は、いつでも上げられる。"],
        ["評議会は大騒ぎになり、群島中で話し合いが続いた。",
         "留まるか、旅立つか。",
         "答えが出るまで百年でも待つと、核は言った。",
         "「気の長い船だね」と、ヴェスナは肩をすくめた。"],
        ["ガロッドは鉄鷲を、大きな探査船に作り替えた。",
         "「前人未到の空だ。雇われ甲斐があるってもんだ」",
         "先行調査の隊長には、なぜかリセが選ばれた。",
         "副隊長は、もちろんヴェスナだ。"],
        ["そして今日も、二つの翼が星の海を飛ぶ。",
         "クェンマーク――群島を運ぶ、古き船の名。",
         "その名はいつか、新しい故郷の空の名になるだろう。",
         "―― ＥＮＤＩＮＧ　Ｄ　「星の海の航路」 ――",
         "ＭＡＮＩＡＣＳ制覇、おめでとうございます！"],
    ],
}

ENDING_PAGES = {"A": 5, "B": 6, "C": 5, "D": 6}

# data/player.txt: (label, value); the labels' widths are what the reader skips.
PLAYER = [
    ("start x : ", "320"),
    ("start y : ", "400"),
    ("base speed : ", "3.0"),
    ("slow    : ", "2.0"),
    ("reserved : ", "0"),
    ("stage st : ", "9"),
    ("route    : ", "0"),
    ("end of list : ", "0"),
]
PLAYER_LABEL_WIDTHS = [10, 10, 13, 10, 11, 11, 11, 14]


def sjis(text):
    return text.encode("cp932")


def talk_text(text, where):
    if "|" in text:
        first, second = text.split("|")
        if len(sjis(first)) > 2 * HALF:
            raise SystemExit(f"{where}: first part longer than {HALF} characters: {first}")
        first = first + "　" * ((2 * HALF - len(sjis(first))) // 2)
        data = sjis(first) + sjis(second)
        if len(sjis(first)) != 2 * HALF:
            raise SystemExit(f"{where}: first part must be full-width only: {first}")
    else:
        data = sjis(text)
        if len(data) > 2 * HALF:
            raise SystemExit(f"{where}: a text longer than one line needs a '|': {text}")
    if len(data) > TEXT_MAX:
        raise SystemExit(f"{where}: {len(data)} bytes, at most {TEXT_MAX}: {text}")
    return data


def write(path, lines):
    with open(path, "wb") as f:
        f.write(b"".join(line + b"\r\n" for line in lines))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    data = os.path.join(root, "data")
    os.makedirs(data, exist_ok=True)
    for name, lines in TALKS.items():
        if len(lines) < TALK_LINES[name]:
            raise SystemExit(f"{name}: {len(lines)} lines, the game plays {TALK_LINES[name]}")
        out = []
        for i, (speaker, face, text) in enumerate(lines):
            if face not in FACES[speaker]:
                raise SystemExit(f"{name} line {i + 1}: speaker {speaker} has no face {face}")
            out.append(bytes([0x30 + speaker, 0x30 + face]) + talk_text(text, f"{name} line {i + 1}"))
        write(os.path.join(data, name + ".txt"), out)
    for letter, pages in ENDINGS.items():
        if len(pages) != ENDING_PAGES[letter]:
            raise SystemExit(f"ending {letter}: {len(pages)} pages, the game shows {ENDING_PAGES[letter]}")
        for number, page in enumerate(pages, start=1):
            out = [sjis(line) for line in page]
            for line in out:
                if len(line) > ENDING_MAX:
                    raise SystemExit(f"END{letter}-{number}: {len(line)} bytes: {line.decode('cp932')}")
            write(os.path.join(data, f"END{letter}-{number}.txt"), out)
    for (label, _), width in zip(PLAYER, PLAYER_LABEL_WIDTHS):
        if len(label) != width:
            raise SystemExit(f"player.txt label '{label}' is {len(label)} bytes, the reader skips {width}")
    write(os.path.join(data, "player.txt"), [(label + value).encode("ascii") for label, value in PLAYER])
    print("talks, endings and player.txt written")


if __name__ == "__main__":
    main()
