/*
 * Turns a list of FSQL tokens into a ConsultaFSQL tree by recursive descent, looking at most one
 * token past the current one. Consulta takes the clauses in order and hands their expressions to
 * Expresion, which descends through OR, AND, NOT, predicate, sum, product and sign to the
 * primaries. The methods share the token index, the nesting level and one error slot. Failure
 * travels up as false or a null node while error_ keeps the first message, so callers just return.
 * Once an expression is built, Validar checks that conditions and values stand in their places.
 */
#include "db/fsql/ParserFSQL.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

namespace {

// Converts ASCII letters only and leaves other bytes alone, so the result does not depend on the
// locale.
std::string Mayusculas(std::string texto) {
    for (char& c : texto)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return texto;
}

// Words that cannot serve as a table, column or alias name. The optional alias depends on this
// list: in FROM t WHERE, the word WHERE is not taken as an alias of t because it is found here.
// Function names and CDEG are absent, so a column may bear them as long as no parenthesis follows.
// Entries must be in upper case, as EsReservada converts the word before searching.
constexpr std::array<std::string_view, 18> kReservadas = {
    "SELECT", "FROM", "WHERE", "AND", "OR",    "NOT", "GROUP", "BY",       "ORDER",
    "ASC",    "DESC", "AS",    "FEQ", "THOLD", "IS",  "NULL",  "DISTINCT", "ALL"};

bool EsReservada(const std::string& palabra) {
    const std::string m = Mayusculas(palabra);
    return std::find(kReservadas.begin(), kReservadas.end(), m) != kReservadas.end();
}

// Call shape of a built-in function: minimo and maximo are inclusive argument counts, and
// admiteEstrella lets a lone * stand in place of the arguments.
struct FirmaFuncion {
    std::string_view nombre;
    int minimo;
    int maximo;
    bool admiteEstrella;
};

constexpr std::array<FirmaFuncion, 8> kFunciones = {{{"AVG", 1, 1, false},
                                                     {"SUM", 1, 1, false},
                                                     {"MIN", 1, 1, false},
                                                     {"MAX", 1, 1, false},
                                                     {"COUNT", 1, 1, true},
                                                     {"MOD", 2, 2, false},
                                                     {"ABS", 1, 1, false},
                                                     {"ROUND", 1, 2, false}}};

// Compares exactly, so the name must already be in upper case. Returns null for an unknown
// function; otherwise the pointer is into the constant table and needs no release.
const FirmaFuncion* BuscarFuncion(const std::string& nombre) {
    for (const FirmaFuncion& f : kFunciones)
        if (f.nombre == nombre) return &f;
    return nullptr;
}

PNodoFSQL CrearNodo(NodoFSQL::Tipo tipo, std::size_t posicion, std::string texto = {}) {
    auto nodo = std::make_unique<NodoFSQL>();
    nodo->tipo = tipo;
    nodo->posicion = posicion;
    nodo->texto = std::move(texto);
    return nodo;
}

class Parser {
public:
    explicit Parser(const std::vector<TokenFSQL>& tokens) : tk_(tokens) {}

    ErrorFSQL Consulta(ConsultaFSQL* c) {
        if (!Exigir("SELECT")) return error_;
        if (Acepta("DISTINCT"))
            c->distinta = true;
        else
            Acepta("ALL");
        if (!ListaSeleccion(c) || !Exigir("FROM") || !ListaTablas(c)) return error_;
        if (Acepta("WHERE") && !(c->condicion = CondicionValidada())) return error_;
        if (Acepta("GROUP") && (!Exigir("BY") || !ListaAgrupacion(c))) return error_;
        if (Acepta("ORDER") && (!Exigir("BY") || !ListaOrden(c))) return error_;
        AceptaSimbolo(";");
        // Catches what the grammar leaves over. In WHERE a = 1 = 2 the predicate takes one
        // comparison only, so the second = is reported here.
        if (Actual().tipo != TipoToken::kFin)
            Fallar(Actual(), "se esperaba el final de la consulta");
        return error_;
    }

private:
    // Clamps to the last token, kFin, so reading at the end yields the end marker again and again.
    // This relies on the vector holding at least that token: with none, size() - 1 would wrap
    // around.
    const TokenFSQL& Actual() const { return tk_[std::min(i_, tk_.size() - 1)]; }
    const TokenFSQL& Proximo() const { return tk_[std::min(i_ + 1, tk_.size() - 1)]; }
    void Avanzar() {
        if (i_ + 1 < tk_.size()) ++i_;
    }

    bool EsPalabra(const TokenFSQL& t, std::string_view palabra) const {
        return t.tipo == TipoToken::kIdentificador && Mayusculas(t.texto) == palabra;
    }
    bool EsSimbolo(const TokenFSQL& t, std::string_view s) const {
        return t.tipo == TipoToken::kSimbolo && t.texto == s;
    }
    // Consumes the token only on a match, so after false the caller can try something else at the
    // same position. The word must be given in upper case, since only the token's text is
    // converted.
    bool Acepta(std::string_view palabra) {
        if (!EsPalabra(Actual(), palabra)) return false;
        Avanzar();
        return true;
    }
    bool AceptaSimbolo(std::string_view s) {
        if (!EsSimbolo(Actual(), s)) return false;
        Avanzar();
        return true;
    }

    std::string Describir(const TokenFSQL& t) const {
        switch (t.tipo) {
            case TipoToken::kFin:
                return "el final de la consulta";
            case TipoToken::kTexto:
                return "un literal de texto";
            default:
                return fmt::format("'{}'", t.texto);
        }
    }

    // Keeps the first error only, so that a report made while unwinding does not replace the place
    // where parsing stopped. The nullptr_t result converts to a null PNodoFSQL, which lets node
    // methods return the call directly.
    std::nullptr_t Fallar(const TokenFSQL& t, const std::string& que) {
        if (!error_.Hay())
            error_ = CrearErrorFSQL(CodigoFSQL::kSintaxis, t.posicion,
                                    fmt::format("{}, se encontró {}", que, Describir(t)));
        return nullptr;
    }
    std::nullptr_t FallarUso(std::size_t posicion, const std::string& que) {
        if (!error_.Hay()) error_ = CrearErrorFSQL(CodigoFSQL::kUsoNoValido, posicion, que);
        return nullptr;
    }

    bool Exigir(std::string_view palabra) {
        if (Acepta(palabra)) return true;
        Fallar(Actual(), fmt::format("se esperaba {}", palabra));
        return false;
    }
    bool ExigirSimbolo(std::string_view s) {
        if (AceptaSimbolo(s)) return true;
        Fallar(Actual(), fmt::format("se esperaba '{}'", s));
        return false;
    }

    // A plain identifier that is not a keyword.
    bool Nombre(std::string* nombre, std::string_view que) {
        const TokenFSQL& t = Actual();
        if (t.tipo != TipoToken::kIdentificador || EsReservada(t.texto)) {
            Fallar(t, fmt::format("se esperaba {}", que));
            return false;
        }
        *nombre = t.texto;
        Avanzar();
        return true;
    }

    // Returns true when there is no alias; false can only come after AS, when no usable name
    // follows. Without AS the token has been checked beforehand, so Nombre cannot fail and its
    // empty description is not shown.
    bool AliasOpcional(std::string* alias) {
        if (Acepta("AS")) return Nombre(alias, "un alias");
        const TokenFSQL& t = Actual();
        if (t.tipo == TipoToken::kIdentificador && !EsReservada(t.texto)) return Nombre(alias, "");
        return true;
    }

    bool ListaSeleccion(ConsultaFSQL* c) {
        do {
            ElementoSelectFSQL elemento;
            // A star is accepted as a whole element and takes no alias. It must be tested before
            // ValorValidado, because Primario would reject it.
            if (EsSimbolo(Actual(), "*")) {
                elemento.expresion = CrearNodo(NodoFSQL::Tipo::kEstrella, Actual().posicion, "*");
                Avanzar();
            } else if (!(elemento.expresion = ValorValidado()) || !AliasOpcional(&elemento.alias)) {
                return false;
            }
            c->seleccion.push_back(std::move(elemento));
        } while (AceptaSimbolo(","));
        return true;
    }

    bool ListaTablas(ConsultaFSQL* c) {
        do {
            TablaFromFSQL tabla;
            tabla.posicion = Actual().posicion;
            if (!Nombre(&tabla.nombre, "un nombre de tabla") || !AliasOpcional(&tabla.alias))
                return false;
            c->tablas.push_back(std::move(tabla));
        } while (AceptaSimbolo(","));
        return true;
    }

    bool ListaAgrupacion(ConsultaFSQL* c) {
        do {
            PNodoFSQL e = ValorValidado();
            if (!e) return false;
            c->agrupacion.push_back(std::move(e));
        } while (AceptaSimbolo(","));
        return true;
    }

    bool ListaOrden(ConsultaFSQL* c) {
        do {
            ElementoOrdenFSQL elemento;
            if (!(elemento.expresion = ValorValidado())) return false;
            if (Acepta("DESC"))
                elemento.descendente = true;
            else
                Acepta("ASC");
            c->orden.push_back(std::move(elemento));
        } while (AceptaSimbolo(","));
        return true;
    }

    PNodoFSQL CondicionValidada() {
        PNodoFSQL e = Expresion();
        if (e && !Validar(*e, true)) return nullptr;
        return e;
    }
    PNodoFSQL ValorValidado() {
        PNodoFSQL e = Expresion();
        if (e && !Validar(*e, false)) return nullptr;
        return e;
    }

    // Conditions go under AND/OR/NOT and in WHERE; values everywhere else.
    bool Validar(const NodoFSQL& n, bool condicion) {
        // In (a = 1) + 2 the comparison parses without trouble, because parentheses admit any
        // expression; it is refused here, where the children of + must be values.
        if (n.EsCondicion() != condicion) {
            Fallar(tk_[IndiceDe(n.posicion)],
                   condicion ? "se esperaba una condición" : "se esperaba un valor");
            return false;
        }
        // Only AND, OR and NOT have conditions below them; the operands of comparisons, FEQ, IS
        // NULL, arithmetic and functions are values.
        const bool hijosCondicion = n.tipo == NodoFSQL::Tipo::kY || n.tipo == NodoFSQL::Tipo::kO ||
                                    n.tipo == NodoFSQL::Tipo::kNo;
        for (const PNodoFSQL& h : n.hijos)
            if (!Validar(*h, hijosCondicion)) return false;
        return true;
    }

    std::size_t IndiceDe(std::size_t posicion) const {
        for (std::size_t k = 0; k < tk_.size(); ++k)
            if (tk_[k].posicion == posicion) return k;
        return tk_.size() - 1;
    }

    // Builds a node over its children, refusing trees deeper than the limit.
    PNodoFSQL Componer(PNodoFSQL nodo) {
        // Nivel bounds the parser's own recursion, but a chain such as 1 + 1 + 1 is built in a
        // loop and grows one level taller with each operator. The height limit stops that, so
        // recursive walks over the tree, such as Validar, stay bounded too.
        int altura = 0;
        for (const PNodoFSQL& h : nodo->hijos) altura = std::max(altura, h->profundidad);
        nodo->profundidad = altura + 1;
        if (nodo->profundidad > kProfundidadMaximaFSQL)
            return FallarUso(nodo->posicion, "expresión anidada en exceso");
        return nodo;
    }

    // Counts the open calls of No and Unario for as long as the object lives, so every return path
    // lowers the count. It must be created before NivelExcedido is asked.
    struct Nivel {
        explicit Nivel(int& p) : p_(p) { ++p_; }
        ~Nivel() { --p_; }
        int& p_;
    };
    // A pair of parentheses costs two levels, one in No and one in Unario. Inside 99 nested pairs
    // they stand at 199 and 200, which is allowed; inside the hundredth, No reaches 201 and the
    // query is refused.
    bool NivelExcedido() {
        if (nivel_ <= kProfundidadMaximaFSQL) return false;
        FallarUso(Actual().posicion, "expresión anidada en exceso");
        return true;
    }

    PNodoFSQL Expresion() { return Lista(NodoFSQL::Tipo::kO, "OR"); }

    // o / y: n-ary, so that long chains stay shallow.
    PNodoFSQL Lista(NodoFSQL::Tipo tipo, std::string_view palabra) {
        // One method serves both levels: for OR the operands are AND lists, for AND they are NOT
        // expressions, which makes AND bind tighter. Thus p AND q OR r becomes an OR node holding
        // an AND node and r, while a single operand comes back with no list node around it.
        PNodoFSQL primero = tipo == NodoFSQL::Tipo::kO ? Lista(NodoFSQL::Tipo::kY, "AND") : No();
        if (!primero || !EsPalabra(Actual(), palabra)) return primero;
        PNodoFSQL lista = CrearNodo(tipo, primero->posicion, std::string(palabra));
        lista->hijos.push_back(std::move(primero));
        while (Acepta(palabra)) {
            PNodoFSQL siguiente =
                tipo == NodoFSQL::Tipo::kO ? Lista(NodoFSQL::Tipo::kY, "AND") : No();
            if (!siguiente) return nullptr;
            lista->hijos.push_back(std::move(siguiente));
        }
        return Componer(std::move(lista));
    }

    PNodoFSQL No() {
        Nivel nivel(nivel_);
        if (NivelExcedido()) return nullptr;
        // NOT is read above the comparison, so NOT a = 1 negates the whole comparison.
        if (!EsPalabra(Actual(), "NOT")) return Predicado();
        PNodoFSQL nodo = CrearNodo(NodoFSQL::Tipo::kNo, Actual().posicion, "NOT");
        Avanzar();
        PNodoFSQL operando = No();
        if (!operando) return nullptr;
        nodo->hijos.push_back(std::move(operando));
        return Componer(std::move(nodo));
    }

    static bool EsComparador(const TokenFSQL& t) {
        static const std::array<std::string_view, 7> kOps = {"=", "<>", "!=", "<", "<=", ">", ">="};
        return t.tipo == TipoToken::kSimbolo &&
               std::find(kOps.begin(), kOps.end(), t.texto) != kOps.end();
    }

    // Takes at most one operator, so comparisons do not chain. With none, the bare value goes up
    // and Validar decides whether it may stand there.
    PNodoFSQL Predicado() {
        PNodoFSQL izquierda = Suma();
        if (!izquierda) return nullptr;
        if (EsComparador(Actual())) {
            PNodoFSQL nodo =
                CrearNodo(NodoFSQL::Tipo::kComparacion, izquierda->posicion, Actual().texto);
            Avanzar();
            PNodoFSQL derecha = Suma();
            if (!derecha) return nullptr;
            nodo->hijos.push_back(std::move(izquierda));
            nodo->hijos.push_back(std::move(derecha));
            return Componer(std::move(nodo));
        }
        if (EsPalabra(Actual(), "FEQ")) return Difusa(std::move(izquierda));
        if (EsPalabra(Actual(), "IS")) return EsNulo(std::move(izquierda));
        return izquierda;
    }

    PNodoFSQL Difusa(PNodoFSQL columna) {
        if (columna->tipo != NodoFSQL::Tipo::kColumna)
            return FallarUso(columna->posicion, "FEQ compara un atributo con un número");
        PNodoFSQL nodo = CrearNodo(NodoFSQL::Tipo::kDifusa, columna->posicion);
        Avanzar();  // FEQ
        // The sign is folded into the number's text instead of making a kMenos node: FEQ -5 stores
        // -5 and FEQ +5 stores 5.
        std::string signo;
        if (EsSimbolo(Actual(), "-") || EsSimbolo(Actual(), "+")) {
            if (Actual().texto == "-") signo = "-";
            Avanzar();
        }
        if (Actual().tipo != TipoToken::kNumero) return Fallar(Actual(), "se esperaba un número");
        nodo->texto = signo + Actual().texto;
        Avanzar();
        if (!Exigir("THOLD")) return nullptr;
        // No sign is accepted here. The text is kept as written; its range is checked in
        // resolution, not by the parser.
        if (Actual().tipo != TipoToken::kNumero)
            return Fallar(Actual(), "se esperaba el umbral (un número de 0 a 1)");
        nodo->umbral = Actual().texto;
        Avanzar();
        nodo->hijos.push_back(std::move(columna));
        return Componer(std::move(nodo));
    }

    PNodoFSQL EsNulo(PNodoFSQL operando) {
        PNodoFSQL nodo = CrearNodo(NodoFSQL::Tipo::kEsNulo, operando->posicion, "IS");
        Avanzar();  // IS
        nodo->negado = Acepta("NOT");
        if (!Exigir("NULL")) return nullptr;
        nodo->hijos.push_back(std::move(operando));
        return Componer(std::move(nodo));
    }

    PNodoFSQL Binario(PNodoFSQL izquierda, PNodoFSQL derecha, std::string op) {
        PNodoFSQL nodo = CrearNodo(NodoFSQL::Tipo::kBinario, izquierda->posicion, std::move(op));
        nodo->hijos.push_back(std::move(izquierda));
        nodo->hijos.push_back(std::move(derecha));
        return Componer(std::move(nodo));
    }

    PNodoFSQL Suma() { return Encadenar({"+", "-", "||"}, &Parser::Producto); }
    PNodoFSQL Producto() { return Encadenar({"*", "/"}, &Parser::Unario); }

    // operando {op operando}, left-associative.
    PNodoFSQL Encadenar(std::initializer_list<std::string_view> operadores,
                        PNodoFSQL (Parser::*operando)()) {
        const auto esOperador = [&] {
            return std::any_of(operadores.begin(), operadores.end(),
                               [&](std::string_view op) { return EsSimbolo(Actual(), op); });
        };
        PNodoFSQL acumulado = (this->*operando)();
        // Each result becomes the left operand of the next step, so a - b - c is built as (a - b)
        // - c. Binario returns null when the tree gets too tall, which ends the loop and passes
        // the failure up.
        while (acumulado && esOperador()) {
            std::string op = Actual().texto;
            Avanzar();
            PNodoFSQL derecha = (this->*operando)();
            if (!derecha) return nullptr;
            acumulado = Binario(std::move(acumulado), std::move(derecha), std::move(op));
        }
        return acumulado;
    }

    PNodoFSQL Unario() {
        Nivel nivel(nivel_);
        if (NivelExcedido()) return nullptr;
        // A plus sign adds no node but still recurses, so a long run of signs counts towards the
        // level limit.
        if (EsSimbolo(Actual(), "+")) {
            Avanzar();
            return Unario();
        }
        if (!EsSimbolo(Actual(), "-")) return Primario();
        PNodoFSQL nodo = CrearNodo(NodoFSQL::Tipo::kMenos, Actual().posicion, "-");
        Avanzar();
        PNodoFSQL operando = Unario();
        if (!operando) return nullptr;
        nodo->hijos.push_back(std::move(operando));
        return Componer(std::move(nodo));
    }

    PNodoFSQL Primario() {
        const TokenFSQL& t = Actual();
        switch (t.tipo) {
            case TipoToken::kNumero: {
                PNodoFSQL n = CrearNodo(NodoFSQL::Tipo::kNumero, t.posicion, t.texto);
                Avanzar();
                return n;
            }
            case TipoToken::kTexto: {
                PNodoFSQL n = CrearNodo(NodoFSQL::Tipo::kTexto, t.posicion, t.texto);
                Avanzar();
                return n;
            }
            case TipoToken::kIdentificador:
                return Identificador();
            case TipoToken::kSimbolo:
                if (EsSimbolo(t, "(")) return Parentesis();
                [[fallthrough]];
            default:
                return Fallar(t, "se esperaba un valor");
        }
    }

    PNodoFSQL Parentesis() {
        Avanzar();  // (
        // Starts again from the loosest level, so both conditions and values may be enclosed. The
        // inner node is returned unwrapped, as the shape of the tree already holds the grouping.
        PNodoFSQL interior = Expresion();
        if (!interior || !ExigirSimbolo(")")) return nullptr;
        return interior;
    }

    PNodoFSQL Identificador() {
        const TokenFSQL& t = Actual();
        // NULL is in the reserved list, so it must be recognised before the check that rejects
        // reserved words.
        if (EsPalabra(t, "NULL")) {
            PNodoFSQL n = CrearNodo(NodoFSQL::Tipo::kNulo, t.posicion, "NULL");
            Avanzar();
            return n;
        }
        if (EsReservada(t.texto)) return Fallar(t, "se esperaba un valor");
        if (EsSimbolo(Proximo(), "(")) return Funcion();
        PNodoFSQL columna = CrearNodo(NodoFSQL::Tipo::kColumna, t.posicion, t.texto);
        Avanzar();
        if (AceptaSimbolo(".")) {
            // For t.a the first name turns out to be the table: it moves from texto to
            // calificador, and Nombre then writes the column, a, into texto.
            columna->calificador = std::move(columna->texto);
            if (!Nombre(&columna->texto, "un nombre de columna")) return nullptr;
        }
        return columna;
    }

    PNodoFSQL Funcion() {
        const TokenFSQL& t = Actual();
        const std::string nombre = Mayusculas(t.texto);
        const std::size_t posicion = t.posicion;
        Avanzar();  // name
        Avanzar();  // (
        // CDEG takes nothing but a star and has no entry in kFunciones, so it is handled before
        // the lookup, which would call it unknown.
        if (nombre == "CDEG") {
            if (!ExigirSimbolo("*") || !ExigirSimbolo(")")) return nullptr;
            return CrearNodo(NodoFSQL::Tipo::kCdeg, posicion, "CDEG");
        }
        const FirmaFuncion* firma = BuscarFuncion(nombre);
        if (!firma) return FallarUso(posicion, fmt::format("función desconocida {}", nombre));
        PNodoFSQL nodo = CrearNodo(NodoFSQL::Tipo::kFuncion, posicion, nombre);
        if (firma->admiteEstrella && EsSimbolo(Actual(), "*")) {
            nodo->hijos.push_back(CrearNodo(NodoFSQL::Tipo::kEstrella, Actual().posicion, "*"));
            Avanzar();
        } else if (!Argumentos(nodo.get())) {
            return nullptr;
        }
        if (!ExigirSimbolo(")")) return nullptr;
        const int n = static_cast<int>(nodo->hijos.size());
        // MOD(a) gives 1, below its minimum of 2; ROUND(a, 1, 2) gives 3, above its maximum of 2.
        // A star counts as one argument.
        if (n < firma->minimo || n > firma->maximo)
            return FallarUso(posicion, fmt::format("número de argumentos erróneo en {}", nombre));
        return Componer(std::move(nodo));
    }

    // Needs at least one argument: in SUM() ValorValidado meets the closing parenthesis and fails.
    bool Argumentos(NodoFSQL* funcion) {
        do {
            PNodoFSQL argumento = ValorValidado();
            if (!argumento) return false;
            funcion->hijos.push_back(std::move(argumento));
        } while (AceptaSimbolo(","));
        return true;
    }

    // Held by reference, so the token vector must outlive the parser.
    const std::vector<TokenFSQL>& tk_;
    std::size_t i_ = 0;
    int nivel_ = 0;
    ErrorFSQL error_;
};

}  // namespace

// Clears consulta first, so that nothing of a query parsed earlier into the same object remains.
// After an error it may hold a partial tree.
ErrorFSQL AnalizarSintaxis(const std::vector<TokenFSQL>& tokens, ConsultaFSQL* consulta) {
    *consulta = ConsultaFSQL{};
    return Parser(tokens).Consulta(consulta);
}

// A lexical error returns before consulta is touched, so it keeps its former content.
ErrorFSQL AnalizarFSQL(const std::string& fsql, ConsultaFSQL* consulta) {
    std::vector<TokenFSQL> tokens;
    if (ErrorFSQL e = AnalizarLexico(fsql, &tokens); e.Hay()) return e;
    return AnalizarSintaxis(tokens, consulta);
}
