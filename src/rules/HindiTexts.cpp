#include "rules/HindiTexts.h"

// Escapes are the font codes; a literal is split where a hex escape would
// otherwise swallow the letter after it.
namespace tormuna::hindi {

const std::string ManglikClosing = "vkidh dq.Myh esa ekaxyhd n\xA8\xD4 ugha gSA";
const std::string MangalBadClosing = "vkidh dq.Myh esa eaxy cn ugh gSA";
const std::string RinClosing = "vkidh dq.Myh esa fdlh izdkj dk _.k ugh gSA";
const std::string KalsarpClosing = "vkidh dq.Myh esa dkyliZ ;\xA8x ugha gSA";
const std::string FindingOpen = " \xBC";
const std::string FindingClose = "\xBD ";
const std::string ManglikTextStart = "vkidh dqaMyh esa ";
const std::string ManglikTextEnd = " ua0 ?kj esa gS ftl dkj.k vkiesa ekaxfyd n\xA8\xD4 g\xA8 jgk gSA";
const std::string MangalBadTextStart = "vkidh dq.Myh esa eaxy cn gSA t\xA8 ";
const std::string MangalBadTextMiddle = " ds ";
const std::string MangalBadTextEnd = " esa g\xA8us ds dkj.k g\xA8 jgk gSA";
const std::string MangalBadSunSaturn =
    "vkidh dq.Myh esa eaxy cn gSA t\xA8 iw;Z \xD1j 'kuh ds lkFk g\xA8us ds dkj.k gSA";
const std::string MangalBadVenusMercury =
    "vkidh dq.Myh esa eaxy cn gSA t\xA8 'kqdz \xD1j cq/k ds lkFk g\xA8us ds dkj.k gSA";
const std::string RinTexts[9] = {
    "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 c`gLifr v\xC9Zkr~ fir` _\xC6 dk n\xA8\xD4 gSA",
    "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 lw;Z v\xC9Zkr~ viuk _\xC6 dk n\xA8\xD4 gSA",
    "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 pa\xE6"
    "ek v\xC9Zkr~ ekr` _\xC6 dk n\xA8\xD4 gSA",
    "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 \xD3q\xD8 v\xC9Zkr~ L=h _\xC6 dk n\xA8\xD4 gSA",
    "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 eaxy v\xC9Zkr~ lxs lacaf\xCC;\xA8"
    "a _\xC6 dk n\xA8\xD4 gSA",
    "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 cq\xCC v\xC9Zkr~ cgu L=h ds \xD2kbZ _\xC6 dk n\xA8\xD4 gSA",
    "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 \xD3"
    "fu v\xC9Zkr~ tkfyekuk _\xC6 dk n\xA8\xD4 gSA",
    "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 jkgq v\xC9Zkr~ iSnk gh u gq, dk _\xC6 dk n\xA8\xD4 gSA",
    "vkidh tUe dq.Myh ds vuqlkj vkid\xA8 dsrq v\xC9Zkr~ dqnjrh _\xC6 dk n\xA8\xD4 gSA",
};
const std::string KalsarpTexts[12] = {
    "vkidh tUe dq.Myh esa vuar uked dkyliZ nks\xD4 gSA ;gka jkgq dk mik; g\xA8xkA pkanh dh B\xA8l x\xA8yh "
    "vius ikl j\xC2us ls bl dky liZ nks\xD4 dk iz\xD2ko nwj g\xA8 tkrk gSA ",
    "vkidh tUe dq.Myh esa dqfyd uked dkyliZ nks\xD4 gSA ;gka dsrq dk mik; g\xA8xkA dsrq] t\xA8 nqjaxh] ;k "
    "T;knk jax\xA8"
    "a dh oLrqv\xA8"
    "a dk dkjd gS] mlds fy, mik; g\xA8xkA ,slk dacy t\xA8 n\xA8jaxk ;k T;knk jax\xA8"
    "a dk g\xA8] mls eafnj esa nsaA ,slk djus ls bl dky liZ nks\xD4 dk iz\xD2ko] cgqr lhek rd de g\xA8 tkrk "
    "gSA ",
    "vkidh tUe dq.Myh esa oklqdh uked dkyliZ nks\xD4 gSA ;gka ij dsrq dk mik; g\xA8xkA ;gka dsrq c`gLifr ds "
    "iDds iz\xD2ko esa gS] blfy, l\xA8uk] t\xA8 c`gLifr dk dkjd \xCCkrq gS] \xCCkj\xC6 djus ls dsrq dk "
    "iz\xD2ko \xD3q\xD2 g\xA8 tk,xkA ",
    "vkidh tUe dq.Myh esa \xD3"
    "a\xC2iky uked dkyliZ nks\xD4 gSA ;gka ij prq\xC9Z \xD2ko esa jkgq dk mik; ugha djsaxs] cfYd n\xD3"
    "e \xD2ko ds dsrq dk mik; djsaxsA t+\xA8jok\xC9 ds vuqlkj pkanh dh fMCch esa \xD3gn \xD2j dj] \xC4j ls "
    "ckgj tehu esa nckus ls dsrq dk iz\xD2ko u\x93V g\xA8 tk,xkA",
    "vkidh tUe dq.Myh esa in~e uked dkyliZ nks\xD4 gSA ;gka ij jkgq dk mik; g\xA8xk] \xC4j esa pkanh dk "
    "B\xA8l gk\xC9h j\xC2uk pkfg,A jkgq dk dkjd gk\xC9h gS] blfy, gesa pkanh dk B\xA8l gk\xC9h cuokuk "
    "g\xA8xkA bldk mik; ;g gS dh bl fcxM+s gq, gk\xC9h d\xA8 pkanh dk cuk dj] ;kuh blesa panz dk "
    "\xD3kafriwoZd iz\xD2ko iSnk djds] blds cqjs Lo\xD2ko d\xA8 cnyuk( B\xA8l blfy, D;\xA8"
    "afd vanj ls vxj \xC2\xA8\xC2yk g\xA8xk] r\xA8 ml va\xCCsjs esa \xD2h jkgq dk iz\xD2ko jg tkrk gSA ",
    "vkidh tUe dq.Myh esa egkin~e uked dkyliZ nks\xD4 gSA cs\xD3"
    "d NBs \xD2ko esa jkgq gj eqlhcr d\xA8 dkVus okyk pwgk gSA fdarq fQj \xD2h blesa dqN cqjs iz\xD2ko nsus "
    "dh izo`fr g\xA8rh gSA blfy, jkgq esa cq\xCC dk vlj \xD3kfey dj ysaxsA ;kuh cq\xCC d\xA8 \xD3"
    "fDr\xD3kyh dj ysaxs] blds fy, ge viuh cgu dh lsok djsa] ;k fdlh Qwy d\xA8 vius ikl j\xC2saA cq\xCC "
    "d\xA8 \xD3"
    "fDr\xD3kyh djus dk rdZ gS] fd ;gka ij dky iq:\xD4 dqaMyh ds fglkc ls cq\xCC dh dU;k jkf\xD3 vkrh gS "
    "vkSj cq\xCC jkgq ls fe=rk djrk gSA ",
    "vkidh tUe dq.Myh esa r\xD5"
    "d uked dkyliZ nks\xD4 gSA lIre \xD2ko ds jkgq ds fy,] c`gLifr vkSj panz ds vlj d\xA8 feykdj] jkgq ds "
    "v\xD3q\xD2 iz\xD2ko d\xA8 de djuk g\xA8xkA blds fy, t+\xA8jok\xC9 ds mik;\xA8"
    "a ds vuqlkj ,d pkanh dh fMCch esa xaxk ty] ;k cgrh unh ;k ugj dk ikuh Mky dj] t\xA8 c`gLifr dk dkjd gS "
    "vkSj ,d pkanh dk pdkSj VqdM+k Mky dj \xC5ij ls fMCch d\xA8 <Ddu yxkdj \xC4j esa j\xC2uk pkfg,A /;ku jgs "
    "fd fMCch dk ikuh lwq\xC2s ugha( ;kuh fMCch esa fQj ls ikuh Mky nsaA ",
    "vkidh tUe dq.Myh esa ddksZVd uked dkyliZ nks\xD4 gSA ;gka ij jkgq dk mik; djuk g\xA8xkA ;gka ij jkgq ds "
    "v\xD3q\xD2 iz\xD2ko d\xA8 nwj djus ds fy, 800 xzke flDds ds vkB VqdM+s djds ,d lk\xC9 cgrs ikuh esa "
    "cgkus pkfg,A flDdk blfy, D;\xA8"
    "afd ;g jkgq dh oLrq dkjd gSA ",
    "vkidh tUe dq.Myh esa \xD3"
    "a\xC2pwM uked dkyliZ nks\xD4 gSA ;gka ij dsrq dk mik; g\xA8xkA dsrq ds fe= c`gLifr dh lgk;rk ls dsrq "
    "d\xA8 \xD3kar djus ds fy, rhu fnu] yxkrkj pus dh nky cgrs ikuh esa cgkuh pkfg,A ,slk djus ls dsrq ds "
    "Lo\xD2ko esa \xD3q\xD2rk vk tk,xhA ",
    "vkidh tUe dq.Myh esa \xC4krd uked dkyliZ nks\xD4 gSA ;gka ij dsrq ds v\xD3q\xD2 vlj d\xA8 nwj djus ds "
    "fy, prq\xC9Z \xD2ko dh cqfu;kn d\xA8 etcwr djuk g\xA8xk( ;kuh ihry ds crZu esa cgrh unh ;k ugj dk ikuh "
    "\xD2j dj \xC4j esa j\xC2uk pkfg,A \xC5ij ihry dk <+Ddu g\xA8uk pkfg,A ",
    "vkidh tUe dq.Myh esa fo\xD4\xCCj uked dkyliZ nks\xD4 gSA ;gka ij jkgq ds v\xD3q\xD2 iz\xD2ko d\xA8 nwj "
    "djuk g\xA8xk] ftlds fy, 400 xzke flDds ds nl VqdM+s djk dj ,d lk\xC9 cgrs ikuh esa cgkuk pkfg,A",
    "vkidh tUe dq.Myh esa \xD3s\xD4ukx uked dkyliZ nks\xD4 gSA ;gka ij jkgq\xB5"
    "dsrq n\xA8u\xA8"
    "a dh fL\xC9"
    "fr v\xD3q\xD2 g\xA8us ds dkj\xC6 n\xA8u\xA8"
    "a xzg\xA8"
    "a dk mik; djuk pkfg,A jkgq ds fy, ,d yky jax dh c\xA8jh ds vkdkj dh \xC9Syh cukdj] mlesa l\xA9"
    "aQ ;k \xC2kaM \xD2jdj] mls vius l\xA8us okys dejs esa j\xC2uh pkfg,A dsrq d\xA8 \xD3q\xD2 djus ds fy, "
    "mlesa mlds fe= c`gLifr ds vlj d\xA8 \xD3kfey djuk g\xA8xk( ;kuh c`gLifr ds dkjd \xCCkrq l\xA8us d\xA8 "
    "iguus ls dsrq ds Qy esa \xD3q\xD2rk vk tk,xhA",
};

} // namespace tormuna::hindi
