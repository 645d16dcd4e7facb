#!/usr/bin/env python3
"""The dialogue, speech-bubble and tutorial lines of "Darkness" and "Level 1", in all five
locales. Writes them into Assets/Localization/<code>.json, keeping every other table and key there.

    python3 tools/text/dialogue_lines.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2] / "Assets" / "Localization"
CODES = ["en", "ka", "tok", "ru", "de"]

# table -> key -> {code: text}
LINES = {
    "Darkness": {
        "d01": {
            "en": "Hm... where am I? It's so dark I can't even see myself.",
            "ka": "ჰმ... სად ვარ? ისეთი სიბნელეა, საკუთარ თავსაც ვერ ვხედავ.",
            "tok": "mmm... mi lon seme? pimeja mute la mi ken ala lukin e mi.",
            "ru": "Хм... где я? Так темно, что я даже себя не вижу.",
            "de": "Hm ... wo bin ich? Es ist so dunkel, ich sehe nicht mal mich selbst.",
        },
        "d02": {
            "en": "Hey there! Don't be scared. I'm right here with you.",
            "ka": "ჰეი, გამარჯობა! ნუ გეშინია. აქვე ვარ, შენთან ახლოს.",
            "tok": "o, toki! o pilin monsuta ala. mi lon poka sina.",
            "ru": "Эй, привет! Не бойся. Я совсем рядом.",
            "de": "Hallo, du! Keine Angst. Ich bin ganz in deiner Nähe.",
        },
        "d03": {
            "en": "Who said that? Where are you?!",
            "ka": "ეს ვინ თქვა? სად ხარ?!",
            "tok": "jan seme li toki? sina lon seme?!",
            "ru": "Кто это сказал? Где ты?!",
            "de": "Wer hat das gesagt? Wo bist du?!",
        },
        "d04": {
            "en": "Oh... well, I'm a voice. Voices are hard to spot in the dark.",
            "ka": "ოჰ... აბა, მე ხმა ვარ. ხმას სიბნელეში ძნელად დაინახავ.",
            "tok": "a... mi kalama toki taso. lon pimeja la, jan li lukin ala e kalama.",
            "ru": "Ой... ну, я голос. Голос в темноте не очень-то разглядишь.",
            "de": "Oh ... na ja, ich bin eine Stimme. Stimmen sieht man im Dunkeln schlecht.",
        },
        "d05": {
            "en": "You are Yuri, a little drop of dew. The first to wake in a very long time.",
            "ka": "შენ Yuri ხარ, ნამის პატარა წვეთი. პირველი, ვინც დიდი ხნის შემდეგ გაიღვიძა.",
            "tok": "sina jan Yuri, telo lili pi open suno. tenpo suli la jan ala li pini e lape. "
            "sina nanpa wan.",
            "ru": "Ты Yuri, маленькая капелька росы. Первая, кто проснулся за долгое-долгое время.",
            "de": "Du bist Yuri, ein kleiner Tautropfen. Seit sehr langer Zeit die Erste, die erwacht.",
        },
        "d06": {
            "en": "A drop of dew? So that's why I feel so... round.",
            "ka": "ნამის წვეთი? აი, თურმე რატომ ვგრძნობ თავს ასე... მრგვლად.",
            "tok": "telo lili? a, ni la sijelo mi li sike mute...",
            "ru": "Капелька росы? Так вот почему я такая... круглая.",
            "de": "Ein Tautropfen? Deshalb fühle ich mich also so ... rund.",
        },
        "d07": {
            "en": "The world has dried up. The spiders have hoarded all the moisture in their webs.",
            "ka": "სამყარო გამოშრა. ობობებმა მთელი ტენი თავიანთ ქსელებში დამალეს.",
            "tok": "ma ale li kama telo ala. pipi li jo e telo ale lon linja ona.",
            "ru": "Мир высох. Пауки припрятали всю влагу в своих паутинах.",
            "de": "Die Welt ist ausgetrocknet. Die Spinnen horten alles Wasser in ihren Netzen.",
        },
        "d08": {
            "en": "And what held everything together has broken into fragments.",
            "ka": "და ის, რაც ყველაფერს ერთად აკავშირებდა, ნამსხვრევებად იქცა.",
            "tok": "ijo wan li awen e ale lon poka. taso ona li pakala, li kama kipisi mute.",
            "ru": "А то, что держало всё вместе, разбилось на осколки.",
            "de": "Und was alles zusammengehalten hat, ist in Bruchstücke zerbrochen.",
        },
        "d09": {
            "en": "So I free the water and gather the fragments. Sounds like a plan!",
            "ka": "მაშ, წყალს გავათავისუფლებ და ნამსხვრევებს შევაგროვებ. კარგი გეგმაა!",
            "tok": "ni la mi weka e telo tan linja pipi, mi alasa e kipisi. nasin ni li pona!",
            "ru": "Значит, я освобождаю воду и собираю осколки. Звучит как план!",
            "de": "Also befreie ich das Wasser und sammle die Bruchstücke. Klingt nach einem Plan!",
        },
        "d10": {
            "en": "Exactly. Follow the glow ahead. I'll be with you all the way.",
            "ka": "ზუსტად. წინ მოციმციმე შუქს გაჰყევი. მთელი გზა შენთან ვიქნები.",
            "tok": "lon. o tawa suno lili lon sinpin. mi lon poka sina lon nasin ale.",
            "ru": "Именно. Иди на свет впереди. Я буду рядом всю дорогу.",
            "de": "Genau. Folge dem Schimmer da vorn. Ich bin den ganzen Weg bei dir.",
        },
        "d11": {
            "en": "Then let's go!",
            "ka": "მაშ, წავედით!",
            "tok": "pona! mi tawa!",
            "ru": "Тогда вперёд!",
            "de": "Dann los!",
        },
    },
    "Level1": {
        "l01": {
            "en": "Here we are: the caves. Can you feel the damp in the air?",
            "ka": "აი, მოვედით: გამოქვაბულები. გრძნობ, ჰაერი რა ნესტიანია?",
            "tok": "mi kama lon lupa ma. sina pilin ala pilin e telo lili lon kon?",
            "ru": "Вот мы и пришли: пещеры. Чувствуешь, какой влажный воздух?",
            "de": "Da wären wir: die Höhlen. Spürst du die Feuchtigkeit in der Luft?",
        },
        "l02": {
            "en": "A little. It smells of moss... and of spider.",
            "ka": "ცოტა. ხავსის სუნი დგას... და ობობის.",
            "tok": "lili. kon li sama kasi lili... li sama pipi.",
            "ru": "Немножко. Пахнет мхом... и пауками.",
            "de": "Ein bisschen. Es riecht nach Moos ... und nach Spinne.",
        },
        "l03": {
            "en": "Ah, yes. They live here. Mind the webs, and whoever spins them.",
            "ka": "ჰო, აქ ცხოვრობენ. ფრთხილად იყავი ქსელებთან და მათთანაც, ვინც მათ ქსოვს.",
            "tok": "a, lon. pipi li lon ni. o lukin pona e linja, e pipi pi pali linja.",
            "ru": "А, да. Они здесь живут. Осторожнее с паутиной и с теми, кто её плетёт.",
            "de": "Ah, ja. Die wohnen hier. Pass auf die Netze auf und auf die, die sie spinnen.",
        },
        "l04": {
            "en": "Lovely. And what do I do if I meet one?",
            "ka": "მშვენიერია. და რა ვქნა, თუ რომელიმეს შევხვდები?",
            "tok": "pona a... mi lukin e pipi la, mi pali e seme?",
            "ru": "Чудесно. А что мне делать, если я встречу паука?",
            "de": "Reizend. Und was mache ich, wenn ich einer begegne?",
        },
        "l05": {
            "en": "Give it a bonk. A polite one. Then tear its web and the moisture is free.",
            "ka": "ერთი კარგად დაარტყი, ოღონდ თავაზიანად. მერე ქსელი დახიე და ტენი თავისუფალია.",
            "tok": "o utala lili e ona, taso o utala pona. o pakala e linja. telo li ken tawa.",
            "ru": "Стукни его. Вежливо. Потом порви паутину, и влага свободна.",
            "de": "Gib ihr eins auf die Mütze, aber höflich. Dann zerreiß das Netz, und das Wasser ist frei.",
        },
        "l06": {
            "en": "A polite bonk. Got it!",
            "ka": "თავაზიანად დავარტყა. გასაგებია!",
            "tok": "utala lili pona. mi sona!",
            "ru": "Вежливо стукнуть. Поняла!",
            "de": "Höflich eins auf die Mütze. Verstanden!",
        },
    },
    "Speech": {
        "level1_draft": {
            "en": "Brr, it's drafty here. There must be a way out somewhere.",
            "ka": "ბრრ, აქ ორპირი ქარია. სადღაც გასასვლელი უნდა იყოს.",
            "tok": "brr, kon li tawa wawa lon ni. nasin weka li lon ma ni.",
            "ru": "Брр, тут сквозит. Где-то должен быть выход.",
            "de": "Brr, hier zieht's. Irgendwo muss es einen Ausgang geben.",
        },
        "level1_spiders": {
            "en": "Eight legs, eight eyes, and not one friendly face.",
            "ka": "რვა ფეხი, რვა თვალი და არც ერთი მეგობრული სახე.",
            "tok": "noka mute, oko mute, taso lukin pona ala.",
            "ru": "Восемь лап, восемь глаз, и ни одного приветливого взгляда.",
            "de": "Acht Beine, acht Augen und kein einziges freundliches Gesicht.",
        },
        "level1_way_back": {
            "en": "Back there is only darkness. Onwards, then!",
            "ka": "უკან მხოლოდ სიბნელეა. მაშ, წინ!",
            "tok": "monsi la pimeja taso li lon. ni la mi tawa sinpin!",
            "ru": "Там позади только темнота. Значит, вперёд!",
            "de": "Da hinten ist nur Dunkelheit. Also weiter!",
        },
        "level1_view": {
            "en": "What a view! The crystals glow like little stars.",
            "ka": "რა ხედია! კრისტალები პატარა ვარსკვლავებივით ანათებენ.",
            "tok": "lukin pona a! kiwen suno li suno sama mun lili.",
            "ru": "Какой вид! Кристаллы светятся, как маленькие звёзды.",
            "de": "Was für ein Ausblick! Die Kristalle leuchten wie kleine Sterne.",
        },
        "level1_ledge": {
            "en": "That ledge is high. Maybe with a run-up...",
            "ka": "ეს შვერილი მაღალია. იქნებ გაქანებით...",
            "tok": "kiwen ni li sewi mute. ken la mi o tawa wawa lon tenpo open...",
            "ru": "Высокий уступ. Может, с разбегу...",
            "de": "Der Vorsprung ist hoch. Vielleicht mit Anlauf ...",
        },
        "level1_drip_1": {
            "en": "Did something just drip?",
            "ka": "ახლა რაღაც ხომ არ დაწვეთა?",
            "tok": "telo li kama anpa anu seme?",
            "ru": "Что это сейчас капнуло?",
            "de": "Hat da gerade etwas getropft?",
        },
        "level1_drip_2": {
            "en": "Oh. That was me. Never mind.",
            "ka": "აა, ეს მე ვიყავი. არა უშავს.",
            "tok": "a... telo ni li tan mi. ni li ike ala.",
            "ru": "А, это я капнула. Ладно, проехали.",
            "de": "Ach so. Das war ich. Schon gut.",
        },
    },
    "Tutorial": {
        "run": {
            "en": "Run with {runLeft} and {runRight} or the arrow keys.",
            "ka": "სირბილი: {runLeft} და {runRight} ან ისრიანი ღილაკები.",
            "tok": "tawa: {runLeft} en {runRight}, anu nena pi poka tu.",
            "ru": "Бег: {runLeft} и {runRight} или стрелки.",
            "de": "Laufen: {runLeft} und {runRight} oder die Pfeiltasten.",
        },
        "jump": {
            "en": "Jump with {jump} or the up arrow ({jump.pad} on a gamepad). Hold it to jump higher.",
            "ka": "ხტომა: {jump} ან ზედა ისარი ({jump.pad} გეიმპადზე). დიდხანს დააჭირე და უფრო მაღლა ახტები.",
            "tok": "tawa sewi: {jump} anu nena sewi ({jump.pad} lon ilo musi). sina awen luka e ona la sina tawa sewi mute.",
            "ru": "Прыжок: {jump} или стрелка вверх ({jump.pad} на геймпаде). Удерживай, чтобы прыгнуть выше.",
            "de": "Springen: {jump} oder Pfeil nach oben ({jump.pad} am Gamepad). Halte die Taste, um höher zu springen.",
        },
        "duck": {
            "en": "Duck with {duck} or the down arrow to look down over the edge before you drop.",
            "ka": "ჩაცუცქვა: {duck} ან ქვედა ისარი. ასე კიდიდან ქვემოთ ჩაიხედავ, სანამ ჩახტები.",
            "tok": "anpa: {duck} anu nena anpa. ni la sina lukin e ma anpa lon poka ni.",
            "ru": "Присесть: {duck} или стрелка вниз. Так ты заглянешь с края вниз, прежде чем спрыгнуть.",
            "de": "Ducken: {duck} oder Pfeil nach unten. So schaust du über die Kante hinab, bevor du springst.",
        },
        "attack": {
            "en": "Webs hurt to touch! Tear them with an attack first: {attack} ({attack.pad} on a gamepad). It knocks spiders down too.",
            "ka": "ქსელთან შეხება გტკენს! ჯერ შეტევით გახიე: {attack} ({attack.pad} გეიმპადზე). ასე ობობასაც ჩამოაგდებ.",
            "tok": "linja pipi li pana e pakala tawa sina! o pakala e ona kepeken utala: o luka e nena {attack} ({attack.pad} lon ilo musi). pipi kin li anpa.",
            "ru": "Паутина ранит при касании! Сначала порви её атакой: {attack} ({attack.pad} на геймпаде). Так же сбивают пауков.",
            "de": "Netze tun bei Berührung weh! Zerreiß sie mit einem Angriff: {attack} ({attack.pad} am Gamepad). Er wirft auch Spinnen um.",
        },
        "touch": {
            "en": "Touch screen: the stick on the left runs and ducks, the button on the right "
            "jumps. Double-tap to attack.",
            "ka": "სენსორული ეკრანი: მარცხენა ჯოისტიკი — სირბილი და ჩაცუცქვა, მარჯვენა ღილაკი — "
            "ხტომა. ორმაგი შეხება — შეტევა.",
            "tok": "lon lipu luka: o tawa e ilo sike, sina tawa, sina anpa. o luka e nena lon poka "
            "ante, sina tawa sewi. o luka tu lon tenpo lili, sina utala.",
            "ru": "Сенсорный экран: джойстик слева — бег и приседание, кнопка справа — прыжок. "
            "Двойное касание — атака.",
            "de": "Touchscreen: Stick links zum Laufen und Ducken, Knopf rechts zum Springen. "
            "Doppeltippen greift an.",
        },
        # What a player on the touch controls reads in place of the line without "_touch".
        "run_touch": {
            "en": "Run with the stick at the bottom left.",
            "ka": "სირბილი: ჯოისტიკი ქვემოთ, მარცხნივ.",
            "tok": "tawa: o tawa e ilo sike.",
            "ru": "Бег: джойстик слева внизу.",
            "de": "Laufen: mit dem Stick unten links.",
        },
        "jump_touch": {
            "en": "Jump with the button on the right. Hold it to jump higher.",
            "ka": "ხტომა: მარჯვენა ღილაკი. დიდხანს დააჭირე და უფრო მაღლა ახტები.",
            "tok": "tawa sewi: o luka e nena lon poka ante. sina awen luka e ona la sina tawa sewi mute.",
            "ru": "Прыжок: кнопка справа. Удерживай, чтобы прыгнуть выше.",
            "de": "Springen: mit dem Knopf rechts. Halte ihn, um höher zu springen.",
        },
        "boss": {
            "en": "The big spider comes down to strike: hit its head, then step back before its stone lands.",
            "ka": "დიდი ობობა დასარტყმელად ჩამოდის: თავში დაარტყი და ქვის დაცემამდე უკან დაიხიე.",
            "tok": "pipi suli li kama anpa tawa utala: o utala e lawa ona. kiwen li kama anpa la o tawa weka.",
            "ru": "Большой паук спускается для удара: бей его по голове и отойди, пока не упал камень.",
            "de": "Die große Spinne kommt zum Zuschlagen herunter: Triff ihren Kopf und tritt zurück, bevor ihr Stein fällt.",
        },
        # The same for the left-handed layout: the stick on the right, the buttons on the left.
        "touch_left": {
            "en": "Touch screen: the stick on the right runs and ducks, the button on the left "
            "jumps. Double-tap to attack.",
            "ka": "სენსორული ეკრანი: მარჯვენა ჯოისტიკი — სირბილი და ჩაცუცქვა, მარცხენა ღილაკი — "
            "ხტომა. ორმაგი შეხება — შეტევა.",
            "tok": "lon lipu luka: o tawa e ilo sike, sina tawa, sina anpa. o luka e nena lon poka "
            "ante, sina tawa sewi. o luka tu lon tenpo lili, sina utala.",
            "ru": "Сенсорный экран: джойстик справа — бег и приседание, кнопка слева — прыжок. "
            "Двойное касание — атака.",
            "de": "Touchscreen: Stick rechts zum Laufen und Ducken, Knopf links zum Springen. "
            "Doppeltippen greift an.",
        },
        "run_touch_left": {
            "en": "Run with the stick at the bottom right.",
            "ka": "სირბილი: ჯოისტიკი ქვემოთ, მარჯვნივ.",
            "tok": "tawa: o tawa e ilo sike.",
            "ru": "Бег: джойстик справа внизу.",
            "de": "Laufen: mit dem Stick unten rechts.",
        },
        "jump_touch_left": {
            "en": "Jump with the button on the left. Hold it to jump higher.",
            "ka": "ხტომა: მარცხენა ღილაკი. დიდხანს დააჭირე და უფრო მაღლა ახტები.",
            "tok": "tawa sewi: o luka e nena lon poka ante. sina awen luka e ona la sina tawa sewi mute.",
            "ru": "Прыжок: кнопка слева. Удерживай, чтобы прыгнуть выше.",
            "de": "Springen: mit dem Knopf links. Halte ihn, um höher zu springen.",
        },
        "duck_touch": {
            "en": "Duck by pulling the stick down, and look down over the edge before you drop.",
            "ka": "ჩაცუცქვა: ჯოისტიკი ქვემოთ ჩამოწიე. ასე კიდიდან ქვემოთ ჩაიხედავ, სანამ ჩახტები.",
            "tok": "anpa: o tawa e ilo sike tawa anpa. ni la sina lukin e ma anpa lon poka ni.",
            "ru": "Присесть: потяни джойстик вниз. Так ты заглянешь с края вниз, прежде чем спрыгнуть.",
            "de": "Ducken: den Stick nach unten ziehen. So schaust du über die Kante hinab, bevor du springst.",
        },
        "attack_touch": {
            "en": "Webs hurt to touch! Tear them with an attack first: double-tap the screen. It knocks spiders down too.",
            "ka": "ქსელთან შეხება გტკენს! ჯერ შეტევით გახიე: ეკრანზე ორჯერ შეხება. ასე ობობასაც ჩამოაგდებ.",
            "tok": "linja pipi li pana e pakala tawa sina! o pakala e ona kepeken utala: o luka tu e lipu. pipi kin li anpa.",
            "ru": "Паутина ранит при касании! Сначала порви её атакой: двойное касание экрана. Так же сбивают пауков.",
            "de": "Netze tun bei Berührung weh! Zerreiß sie mit einem Angriff: zweimal auf den Bildschirm tippen. Er wirft auch Spinnen um.",
        },
        "lever_touch": {
            "en": "Step onto the lift first, then throw the lever with the lever button: the lift takes you along.",
            "ka": "ჯერ ლიფტზე დადექი, მერე ბერკეტი ბერკეტის ღილაკით გადაწიე. ლიფტი თან წაგიყვანს.",
            "tok": "o tawa lon supa tawa. ni la o tawa e palisa kepeken nena palisa. supa li tawa e sina.",
            "ru": "Сначала встань на подъёмник, потом дёрни рычаг кнопкой рычага. Подъёмник увезёт тебя.",
            "de": "Stell dich zuerst auf den Aufzug, dann leg den Hebel mit dem Hebelknopf um. Der Aufzug nimmt dich mit.",
        },
    },
}


def main():
    ROOT.mkdir(parents=True, exist_ok=True)
    for code in CODES:
        path = ROOT / f"{code}.json"
        tables = json.loads(path.read_text(encoding="utf-8")) if path.exists() else {}
        # Its lines into their tables, leaving the keys other tools and levels keep there.
        for table, keys in LINES.items():
            tables.setdefault(table, {}).update({key: texts[code] for key, texts in keys.items()})
        path.write_text(json.dumps(tables, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
